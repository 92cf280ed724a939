# The countryside manor: its four tables are checked; floor 1 opens from its table with the DIY
# keys, the activity label and the manor's music and no entry event; floor 2 saves its table; a
# reset of floor 2 builds its own first ground; a vertical swipe on floor 1 opens floor 2 with
# the strip shifted 800; a character from the role bar dropped on the floor-1 stairs is saved
# once on floor 2; the opened door and a drawn curtain are found in the next run.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_diycountrysidemanor: 4/4 tables, 132 entries, 0 unknown" check.txt || fail "manor tables"

count() {  # file floor -> "roots nodes"
  python3 -c "
import json, sys
d = json.load(open(sys.argv[1])); l = d['savedLayouts']['diycountrysidemanor']['69'][sys.argv[2]]
c = lambda x: sum(1 + c(e.get('child', [])) for e in x)
print(len(l), c(l))" "$@"
}

"$TOWN" --headless --data data --enter diycountrysidemanor --frames 60 --dump d.json
[ "$(count d.json 1)" = "36 37" ] || fail "floor 1 from its table"
json d.json '
assert d["mainLayer"]["_nowIndex"] == 1 and d["mainLayer"]["_sceneId"] == 69
st = d["storage"]
assert st["market_diycountrysidemanor_NOW_TBLINDEX"] == 10 and st["market_diycountrysidemanor_TBLINDEX_POOL"] == [] \
  and st["market_diycountrysidemanor_FIRST_DIY"] == 1, st
assert [r["id"] for r in d["sounds"]["records"] if r["op"] == "start" and r["id"].startswith("bgm")] == ["bgm26192001"]
assert not any(e["name"] == "recordzvmkfst260" for e in d["analytics"]), d["analytics"]
assert any("建筑-DIY乡村庄园一" in l for l in d["log"])
' || fail "floor 1 opening"
"$TOWN" --headless --data data --enter diycountrysidemanor --params '{"nowIndex":2}' --frames 30 --dump d2.json
[ "$(count d2.json 2)" = "26 29" ] || fail "floor 2 from its table"
"$TOWN" --headless --data reset --enter diycountrysidemanor --params '{"isReset":true,"nowIndex":2}' --frames 30 --dump r2.json
json r2.json '
g = d["savedLayouts"]["diycountrysidemanor"]["69"]["2"][20]["params"]
assert g["name"] == "ground" and g["contentSize"] == [450, 270] and g["size"] == 1.65, g
' || fail "floor 2 reset from its Init table"

printf 'wait 0.8\ndrag 600 650 602 150 0.6\nwait 3\n' > swipe.txt
"$TOWN" --headless --data swipe --enter diycountrysidemanor --params '{"nowBgPoint":[-100,0]}' --script swipe.txt --dump s.json
json s.json 'assert d["mainLayer"]["_nowIndex"] == 2 and d["strip"]["x"] == 400, (d["mainLayer"], d["strip"])' \
  || fail "a vertical swipe opens floor 2 shifted 800 and held at its limit"

carried() {  # file -> "floor1 floor2 inside-stairs"
  python3 -c "
import json, sys
sl = json.load(open(sys.argv[1]))['savedLayouts']['diycountrysidemanor']['69']
n = lambda l: sum((e['node'] == 'R_adult') + n(e.get('child', [])) for e in l)
inside = lambda l: sum(n(e.get('child', [])) for e in l if e['node'] == 'S_stairs')
print(n(sl.get('1', [])), n(sl.get('2', [])), inside(sl.get('1', [])) + inside(sl.get('2', [])))" "$1"
}
printf 'wait 0.8\ntap 60 60\nwait 1.2\ndragnode R_adult S_stairs 0.6\nwait 8\n' > up.txt
"$TOWN" --headless --data stairs --enter diycountrysidemanor --params '{"nowBgPoint":[-3000,0]}' --script up.txt --dump up.json
json up.json 'assert d["mainLayer"]["_nowIndex"] == 2, d["mainLayer"]' || fail "the stairs open floor 2"
[ "$(carried up.json)" = "0 1 0" ] || fail "the carried character is saved once on floor 2's floor: $(carried up.json)"
"$TOWN" --headless --data stairs --enter diycountrysidemanor --params '{"nowIndex":2}' --frames 30 --dump again.json
[ "$(carried again.json)" = "0 1 0" ] || fail "the character is still on floor 2 in the next run: $(carried again.json)"
printf 'wait 1\ndragnode R_adult S_stairs 0.6\nwait 8\n' > down.txt
"$TOWN" --headless --data stairs --enter diycountrysidemanor --params '{"nowIndex":2,"nowBgPoint":[-1900,0]}' \
  --script down.txt --dump down.json
json down.json 'assert d["mainLayer"]["_nowIndex"] == 1, d["mainLayer"]' || fail "the floor-2 stairs open floor 1"
[ "$(carried down.json)" = "1 0 0" ] || fail "the character is saved once on floor 1: $(carried down.json)"

printf 'wait 0.8\ntapnode S_doorsingle\nwait 1\n' > door.txt
"$TOWN" --headless --data play --enter diycountrysidemanor --params '{"nowBgPoint":[-5400,0]}' --script door.txt --dump p1.json
printf 'wait 0.8\ntapnode S_doorout\nwait 1\n' > frame.txt
"$TOWN" --headless --data play --enter diycountrysidemanor --params '{"nowIndex":2,"nowBgPoint":[-800,0]}' --script frame.txt \
  --dump p2.json
"$TOWN" --headless --data play --enter diycountrysidemanor --frames 30 --dump p3.json
json p3.json '
sl = d["savedLayouts"]["diycountrysidemanor"]["69"]
door = next(e for e in sl["1"] if e["node"] == "S_doorsingle")
assert door["params"]["status"] == 1, door["params"]
frame = next(e for e in sl["2"] if e["node"] == "S_doorout")
assert frame["params"]["status"] == 1, frame["params"]
' || fail "the door and the frame stay open"
echo "diy manor: ok"
