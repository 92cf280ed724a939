# The undersea palace: its four tables are checked; floor 1 opens from its table with the DIY
# keys, the activity label and the palace music; floor 2 saves its table and starts the sea;
# a reset gives the bare shells; a fast vertical drag on floor 1 plays the wave and reopens
# floor 2 at its left limit; a prop dropped low lands on the palace's lowest line and is
# there in the next run; a bowl let go over the wardrobe's rail rests in front of its hangers.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_diypalace: 4/4 tables, 214 entries, 0 unknown" check.txt || fail "palace tables"

count() {  # file floor -> "roots nodes"
  python3 -c "
import json, sys
d = json.load(open(sys.argv[1])); l = d['savedLayouts']['diypalace']['55'][sys.argv[2]]
c = lambda x: sum(1 + c(e.get('child', [])) for e in x)
print(len(l), c(l))" "$@"
}
S="--set HOST_FESTIVAL=none"

"$TOWN" --headless --data data $S --enter diypalace --frames 60 --dump p1.json
[ "$(count p1.json 1)" = "61 81" ] || fail "floor 1 from its table"
json p1.json '
assert d["mainLayer"]["_nowIndex"] == 1 and d["mainLayer"]["_sceneId"] == 55
st = d["storage"]
assert st["market_diypalace_NOW_TBLINDEX"] == 2 and st["market_diypalace_TBLINDEX_POOL"] == [] and st["market_diypalace_FIRST_DIY"] == 1
ids = [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"]
assert "bgm26161002" in ids and "sfx26137006" not in ids, ids
assert any("建筑-DIY房屋建筑一" in l for l in d["log"])
' || fail "floor 1 opening"
"$TOWN" --headless --data data $S --enter diypalace --params '{"nowIndex":2,"nowBgPoint":[-3050,0]}' --frames 60 --dump p2.json
[ "$(count p2.json 2)" = "45 61" ] || fail "floor 2 from its table"
json p2.json 'assert any(r["id"] == "sfx26137006" and r["op"] == "start" for r in d["sounds"]["records"])' || fail "the sea"
"$TOWN" --headless --data reset $S --enter diypalace --params '{"isReset":true}' --frames 30 --dump r1.json
"$TOWN" --headless --data reset $S --enter diypalace --params '{"isReset":true,"nowIndex":2}' --frames 30 --dump r2.json
[ "$(count r2.json 1)" = "45 61" ] || fail "floor 1 bare table"
[ "$(count r2.json 2)" = "11 11" ] || fail "floor 2 bare table"

printf 'wait 0.8\ndrag 600 650 602 150 0.6\nwait 3\n' > swipe.txt
"$TOWN" --headless --data swipe $S --enter diypalace --script swipe.txt --dump s.json
json s.json '
assert d["mainLayer"]["_nowIndex"] == 2 and d["strip"]["x"] == -3050, (d["mainLayer"], d["strip"])
assert any(r["id"] == "sfx26161017" and r["op"] == "start" for r in d["sounds"]["records"])
' || fail "a vertical drag opens floor 2 behind the wave"

# The starfish, dropped low in the plaza, lands with its bottom on the palace's lowest line
# (20) and is there in the next run.
printf 'wait 0.8\nscroll -1000\nwait 0.3\ndragnode D_fish@14 300 8 0.5\nwait 2\n' > drop.txt
"$TOWN" --headless --data drop $S --enter diypalace --script drop.txt --dump f1.json
"$TOWN" --headless --data drop $S --enter diypalace --frames 20 --dump f2.json
json f2.json '
l = d["savedLayouts"]["diypalace"]["55"]["1"]
star = [e for e in l if e["node"] == "D_fish" and e["params"]["tag"] == 14]
assert len(star) == 1 and star[0]["params"]["position"] == [1300, 20], star
' || fail "a dropped starfish lands on the lowest line"
# A character from the role bar dropped on the ground-floor stairs hops up; floor 2 opens and
# the character hops out of the stairs onto the floor, saved there once. Dropped on the upper
# stairs it goes back down the same way.
carried() {  # file -> "floor1 floor2 inside-stairs"
  python3 -c "
import json, sys
sl = json.load(open(sys.argv[1]))['savedLayouts']['diypalace']['55']
def n(lst, deep):
    return sum((e['node'] == 'R_adult' and (deep or True)) + n(e.get('child', []), deep) for e in lst)
def inside(lst):
    return sum(n(e.get('child', []), True) for e in lst if e['node'] == 'S_stairs')
print(n(sl.get('1', []), True), n(sl.get('2', []), True), inside(sl.get('1', [])) + inside(sl.get('2', [])))" "$1"
}
printf 'wait 0.8\ntap 60 60\nwait 1.2\ndragnode R_adult S_stairs 0.6\nwait 10\n' > up.txt
"$TOWN" --headless --data stairs $S --enter diypalace --params '{"nowBgPoint":[-6000,0]}' --script up.txt --dump up.json
json up.json 'assert d["mainLayer"]["_nowIndex"] == 2' || fail "the stairs open floor 2"
[ "$(carried up.json)" = "0 1 0" ] || fail "the carried character is saved once on floor 2's floor: $(carried up.json)"
printf 'wait 1\ndragnode R_adult 600 120 0.6\nwait 10\n' > down.txt
"$TOWN" --headless --data stairs $S --enter diypalace --params '{"nowIndex":2,"nowBgPoint":[-6000,0]}' --script down.txt \
  --dump down.json
json down.json 'assert d["mainLayer"]["_nowIndex"] == 1' || fail "the upper stairs open floor 1"
[ "$(carried down.json)" = "1 0 0" ] || fail "the character is saved once on floor 1: $(carried down.json)"
# Upper floor: lifted and let go at once where they lie, the two turned spoons, the plate and
# the bowl on their tables and the table lamp on its cabinet stay where the table put them.
printf 'wait 1\ndrag 385.9 195.7 385.9 195.7 0.2\nwait 0.8\ndrag 496 192 496 192 0.2\nwait 0.8\ndrag 431 215 431 215 0.2\nwait 1\n' > put1.txt
printf 'wait 1\ndrag 364.5 434 364.5 434 0.2\nwait 1\n' > put2.txt
"$TOWN" --headless --data put1 --set HOST_FESTIVAL=none --enter diypalace --params '{"nowIndex":2,"nowBgPoint":[-5400,0]}' --script put1.txt --dump put1.json
"$TOWN" --headless --data put2 --set HOST_FESTIVAL=none --enter diypalace --params '{"nowIndex":2,"nowBgPoint":[-3400,0]}' --script put2.txt --dump put2.json
for f in put1 put2; do
  json $f.json '
l = d["savedLayouts"]["diypalace"]["55"]["2"]
def held(tag):
    e = next(e for e in l if e["node"] in ("S_table", "S_drawercabinet") and e["params"]["tag"] == tag)
    return sorted([k["node"], k["params"].get("tag"), [round(v, 1) for v in k["params"]["position"]]] for k in e.get("child", []) if k["node"].startswith("D_"))
assert held(46) == [["D_plate", 31, [146, 84.5]], ["D_spoon", 11, [186, 98.9]], ["D_spoon", 12, [75.9, 102.6]]], held(46)
assert held(24) == [["D_tablelamp", 15, [79.9, 92.1]]], held(24)
assert not [e for e in l if e["node"] in ("D_spoon", "D_plate", "D_tablelamp") and e["params"].get("tag") != 16], "fell to the floor"
' || fail "props let go where they lie on the upper floor stay there ($f)"
done
# The bowl let go over a hanger on the wardrobe's open rail rests in the wardrobe in front of
# the hangers (z 998), still behind the shut doors (z 1000), and a finger lifts it out again.
printf 'wait 0.8\ndragnode D_bowl S_hanger 0.6\nwait 1.5\ndump rail.json\ndragnode D_bowl 300 200 0.6\nwait 1.5\n' > rail.txt
"$TOWN" --headless --data rail --enter diypalace --params '{"nowIndex":2,"nowBgPoint":[-6500,0]}' --script rail.txt --dump out.json
json rail.json '
l = d["savedLayouts"]["diypalace"]["55"]["2"]
w = next(e for e in l if e["node"] == "S_doorcabinet")
bowl = [k for k in w.get("child", []) if k["node"] == "D_bowl"]
assert len(bowl) == 1 and bowl[0]["params"]["z"] == 999, bowl
' || fail "the bowl rests in front of the wardrobe's hangers"
json out.json '
l = d["savedLayouts"]["diypalace"]["55"]["2"]
assert any(e["node"] == "D_bowl" for e in l), "the bowl is lifted out of the wardrobe"
' || fail "the bowl is lifted out of the wardrobe"
echo "diy palace: ok"
