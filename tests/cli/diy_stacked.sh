# The two-storey DIY home and restaurant: their tables are checked; each opens with both
# floors built from the tables (saved by floor), the DIY keys, the activity label, its music
# and the entry event; the home's front door opens on a tap and is open in the next run; a
# character from the role bar dropped on the home's stairs walks up, the view follows and the
# character is saved on floor 2; one dropped on the upper stairs walks back down.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_diyhome: 2/2 tables, 19 entries, 0 unknown" check.txt || fail "home tables"
grep -q "market_diyrestaurant: 2/2 tables, 16 entries, 0 unknown" check.txt || fail "restaurant tables"
S="--set HOST_FESTIVAL=none"

"$TOWN" --headless --data home $S --enter diyhome --frames 60 --dump h1.json
json h1.json '
sl = d["savedLayouts"]["diyhome"]["39"]
assert len(sl["1"]) == 8 and len(sl["2"]) == 11, {k: len(v) for k, v in sl.items()}
assert all(e["params"]["position"][1] >= 692 for e in sl["2"])
st = d["storage"]
assert st["market_diyhome_NOW_TBLINDEX"] == 2 and st["market_diyhome_TBLINDEX_POOL"] == [] and st["market_diyhome_FIRST_DIY"] == 1
assert any("建筑-DIY房屋建筑一" in l for l in d["log"])
ids = [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"]
assert "bgm26137001" in ids, ids
assert [a["name"] for a in d["analytics"]].count("recordzvmkfst260") == 1
' || fail "the home opens with both floors"

"$TOWN" --headless --data rest $S --enter diyrestaurant --params '{"nowIndex":2}' --frames 60 --dump r1.json
json r1.json '
sl = d["savedLayouts"]["diyrestaurant"]["50"]
assert len(sl["1"]) == 12 and len(sl["2"]) == 4, {k: len(v) for k, v in sl.items()}
assert d["mainLayer"]["_nowIndex"] == 2 and d["strip"]["x"] == -1120 and d["strip"]["y"] == -744, d["strip"]
assert "bgm26155001" in [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"]
' || fail "the restaurant opens on floor 2"

# The front door (strip 695..875, 455 +- 77) opens on a tap and stays open.
printf 'wait 0.8\ntap 785 455\nwait 0.5\n' > door.txt
"$TOWN" --headless --data door $S --enter diyhome --script door.txt --dump d1.json
"$TOWN" --headless --data door $S --enter diyhome --frames 30 --dump d2.json
json d2.json '
door = [e for e in d["savedLayouts"]["diyhome"]["39"]["1"] if e["node"] == "S_home_door"]
assert door[0]["params"]["status"] == 2, door
assert "sfx26109032" not in [r["id"] for r in d["sounds"]["records"]]
' || fail "the front door stays open"

# A vertical drag in play mode shows the other floor.
printf 'wait 0.8\ndrag 600 650 602 150 0.6\nwait 2\n' > swipe.txt
"$TOWN" --headless --data swipe $S --enter diyhome --script swipe.txt --dump s.json
json s.json 'assert d["mainLayer"]["_nowIndex"] == 2 and d["strip"] == {"scale": 1.0, "x": -595.0, "y": -744.0}, d["strip"]' \
  || fail "a vertical drag opens floor 2"

# Up the home's stairs with a character from the role bar, and back down in the next run.
where() {  # file -> "floor1 floor2"
  python3 -c "
import json, sys
sl = json.load(open(sys.argv[1]))['savedLayouts']['diyhome']['39']
n = lambda l: sum((e['node'] == 'R_adult') + n(e.get('child', [])) for e in l)
print(n(sl['1']), n(sl['2']))" "$1"
}
printf 'wait 0.8\ntap 60 60\nwait 1.2\ndragnode R_adult S_stairs 0.6\nwait 5\n' > up.txt
"$TOWN" --headless --data stairs $S --enter diyhome --script up.txt --dump up.json
json up.json 'assert d["mainLayer"]["_nowIndex"] == 2 and d["strip"]["y"] == -744, d["strip"]' || fail "the stairs take the view up"
[ "$(where up.json)" = "0 1" ] || fail "the character is saved on floor 2: $(where up.json)"
printf 'wait 1\ndragnode R_adult S_stairs 0.6\nwait 5\n' > down.txt
"$TOWN" --headless --data stairs $S --enter diyhome --params '{"nowIndex":2}' --script down.txt --dump down.json
json down.json 'assert d["mainLayer"]["_nowIndex"] == 1 and d["strip"]["y"] == 0, d["strip"]' || fail "down again"
[ "$(where down.json)" = "1 0" ] || fail "the character is saved on floor 1: $(where down.json)"
echo "diy stacked: ok"
