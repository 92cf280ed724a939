# The study nook's swivel chair stands behind the desk right of the desk lamp, so a tap on the
# chair's middle turns the chair and leaves the lamp alone; the chair turned is found so in the
# next run, where a tap on its middle turns it back.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

statuses() {
  json "$1" '
def all(es):
    for e in es:
        yield e
        yield from all(e.get("child", []))
saved = list(all(d["savedLayouts"]["seniorhighschool"]["61"]["1"]))
lamp = next(e for e in saved if e["node"] == "S_desk_lamp")["params"].get("status", 1)
chair = next(e for e in saved if e["node"] == "S_chair1")["params"].get("status", 1)
print(lamp, chair)
'
}

# `tapnode` brings the chair to the screen's middle (strip x -2798) and taps its middle; there
# the chair lies over (480 to 543, 250 to 313) and the lamp over (393 to 449, 265 to 342).
printf 'tapnode S_chair1\nwait 1\n' > first.txt
"$TOWN" --headless --data data --enter seniorhighschool --script first.txt --strict --dump first.json || fail "the first run"
[ "$(statuses first.json)" = "1 2" ] || fail "a tap on the chair's middle turns the chair, not the lamp: $(statuses first.json)"

printf 'scroll -2798\nwait 0.5\ntap 512 290\nwait 1\n' > second.txt
"$TOWN" --headless --data data --enter seniorhighschool --script second.txt --strict --dump second.json || fail "the second run"
[ "$(statuses second.json)" = "1 1" ] || fail "found turned, the chair turns back on a tap on its middle: $(statuses second.json)"
echo "seniorhighschool study chair: ok"
