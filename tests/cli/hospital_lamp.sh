# The strip lamp of floor 1 answers over the picture it shows: lit, over its light (a tap on
# the light switches it off, one where the unlit bar would be does nothing); unlit, over its
# bar. It is found off in the next run, where the bar switches it on and the light off again.
# Floor 2: the tissue box's sheet hangs clear of the corner desk below it, so a finger pulls it
# out over the sheet's middle, and the next sheet waits there in the next run.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

switches() {  # the lamp switch sounds of a run in order: on / off
  json "$1" '
names = {"sfx26104119": "on", "sfx26104114": "off"}
print(" ".join(names[r["id"]] for r in d["sounds"]["records"] if r["op"] == "start" and r["id"] in names))'
}
open_tag() {
  json "$1" '
lamp = next(e for e in d["savedLayouts"]["hospital"]["10"]["1"] if e["node"] == "S_lamp" and e["params"].get("tag") == 2)
print(lamp["params"]["openTag"])'
}

# At strip x -3000 the lamp (3200, 640) shows its bar over (200 to 409, 640 to 654) and its
# light over (200 to 404, 497 to 640).
cat > lit.txt <<'S'
scroll -3000
wait 0.3
tap 302 568
wait 0.5
tap 302 600
wait 0.5
S
"$TOWN" --headless --data lamp --enter hospital --script lit.txt --strict --dump lit.json || fail "the first lamp run"
[ "$(switches lit.json)" = "off" ] || fail "the lit light switches off; the light's place, unlit, takes no tap: $(switches lit.json)"
[ "$(open_tag lit.json)" = 2 ] || fail "the lamp is saved off"

cat > unlit.txt <<'S'
scroll -3000
wait 0.3
tap 302 647
wait 0.5
tap 380 520
wait 0.5
S
"$TOWN" --headless --data lamp --enter hospital --script unlit.txt --strict --dump unlit.json || fail "the second lamp run"
[ "$(switches unlit.json)" = "on off" ] || fail "found off, the bar switches it on and its light off: $(switches unlit.json)"

sheets() {
  json "$1" '
def find(l, name):
    for e in l:
        if e["node"] == name: yield e
        yield from find(e.get("child", []), name)
lst = d["savedLayouts"]["hospital"]["10"]["2"]
box = next(find(lst, "S_carton"))
inside = len([c for c in box.get("child", []) if c["node"] == "D_paper"])
print(inside, len(list(find(lst, "D_paper"))) - inside)'
}
# At strip x -3900 the box (4300, 420) is at (400, 420); its sheet hangs below it over
# (383 to 413, 388 to 420), above the desk's top (y 379).
printf 'scroll -3900\nwait 0.3\ndrag 398 404 398 150 0.5\nwait 1.5\n' > pull.txt
"$TOWN" --headless --data sheet --enter hospital --params '{"nowIndex":2}' --script pull.txt --strict --dump pull.json \
  || fail "the first sheet run"
[ "$(sheets pull.json)" = "1 1" ] || fail "the sheet is pulled out and the next one waits: $(sheets pull.json)"
"$TOWN" --headless --data sheet --enter hospital --params '{"nowIndex":2}' --script pull.txt --strict --dump pull2.json \
  || fail "the second sheet run"
[ "$(sheets pull2.json)" = "1 2" ] || fail "the waiting sheet is pulled out in the next run: $(sheets pull2.json)"
# Floor 2: the second ward lamp (790, 600), lit, answers over its light below its bar: at strip
# x -390 a tap at (400, 480) switches it off; a second one there, over the hidden light, does
# nothing.
printf 'scroll -390\nwait 0.3\ntap 400 480\nwait 0.5\ntap 400 480\nwait 0.5\n' > ward.txt
"$TOWN" --headless --data ward --enter hospital --params '{"nowIndex":2}' --script ward.txt --strict --dump ward.json \
  || fail "the ward lamp run"
[ "$(switches ward.json)" = "off" ] || fail "the lit ward lamp switches off over its light, then not again: $(switches ward.json)"
json ward.json '
lamp = next(e for e in d["savedLayouts"]["hospital"]["10"]["2"] if e["node"] == "S_lamp2" and e["params"].get("name") == "bedLamp2")
assert lamp["params"]["isBright"] is False, lamp' || fail "the ward lamp is saved off"
echo "hospital lamp: ok"
