# The mushroom house: its table is checked; the first run opens from it with the DIY keys, the
# activity label and the music; a tap on the cottage door is saved open and the door is open in
# the next run; a character from the role bar dropped on the bridge is saved as the bridge's
# child and stands on the deck in the next run.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_diymushroom: 1/1 tables, 26 entries, 0 unknown" check.txt || fail "mushroom table"

count() {  # file -> "roots nodes"
  python3 -c "
import json, sys
d = json.load(open(sys.argv[1])); l = d['savedLayouts']['diymushroom']['56']['1']
c = lambda x: sum(1 + c(e.get('child', [])) for e in x)
print(len(l), c(l))" "$@"
}

"$TOWN" --headless --data data --enter diymushroom --frames 60 --dump d.json
[ "$(count d.json)" = "24 26" ] || fail "first visit from the table"
json d.json '
assert d["mainLayer"]["_sceneId"] == 56
st = d["storage"]
assert st["market_diymushroom_NOW_TBLINDEX"] == 3 and st["market_diymushroom_TBLINDEX_POOL"] == [] and st["market_diymushroom_FIRST_DIY"] == 1
assert any(r["id"] == "bgm26156002" and r["op"] == "start" for r in d["sounds"]["records"])
assert any("建筑-DIY房屋建筑一" in l for l in d["log"])
' || fail "opening"

door() {  # file -> the door's saved status
  json "$1" '
l = d["savedLayouts"]["diymushroom"]["56"]["1"]
h = next(e for e in l if e["node"] == "S_house")
print(h["child"][0]["params"].get("status"))'
}
printf 'wait 0.5\ntapnode S_house_door\nwait 0.5\n' > door.txt
"$TOWN" --headless --data door --enter diymushroom --script door.txt --dump o1.json
[ "$(door o1.json)" = "1" ] || fail "the tapped door is saved open"
"$TOWN" --headless --data door --enter diymushroom --frames 30 --dump o2.json
[ "$(door o2.json)" = "1" ] || fail "the door is open in the next run"

printf 'wait 0.8\ntap 60 60\nwait 1.2\ndragnode R_child 230 300 0.6\nwait 2\n' > bridge.txt
"$TOWN" --headless --data bridge --enter diymushroom --script bridge.txt --dump b1.json
"$TOWN" --headless --data bridge --enter diymushroom --frames 30 --dump b2.json
json b2.json '
l = d["savedLayouts"]["diymushroom"]["56"]["1"]
b = next(e for e in l if e["node"] == "S_bridge")
kids = [e["node"] for e in b.get("child", [])]
assert kids == ["R_child"], kids
assert not any(e["node"] == "R_child" for e in l)
' || fail "a character dropped on the bridge is saved on it"

# The tree's box spans the sign board beside it: a tap on the board still swings it.
printf 'wait 1\ntapnode S_board\nwait 0.5\n' > board.txt
"$TOWN" --headless --data board --enter diymushroom --script board.txt --dump sb.json
json sb.json 'assert any(r["id"] == "sfx26109061" and r["op"] == "start" for r in d["sounds"]["records"])' \
  || fail "a tap on the sign board swings it"
echo "diy mushroom: ok"
