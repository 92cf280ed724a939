# The first DIY room's door and garden: a tap on the door opens it (the touch goes to its leaf)
# and a gift box dragged into the doorway goes outside; the next run finds the door open and the
# box saved in the outside view, where a finger takes it again. A character brought from the role bar onto the diving board
# dives and is saved in the pool.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'wait 0.6\ntapnode S_door\nwait 0.5\ndragnode D_packingbox S_door_out 0.6\nwait 1\n' > door.txt
"$TOWN" --headless --data data --enter diyroom --script door.txt --dump d1.json
"$TOWN" --headless --data data --enter diyroom --frames 20 --dump d2.json
json d2.json '
lst = d["savedLayouts"]["diyroom"]["30"]["1"]
door = [e for e in lst if e["node"] == "S_door"][0]
assert door["params"]["isOpen"] is True, door["params"]
view = door["child"][0]
assert view["node"] == "S_door_out" and [c["node"] for c in view.get("child", [])] == ["D_packingbox"], view
assert d["errors"] == 0
' || fail "the door stays open with the box outside"
# A finger takes the box out of the doorway again (the frame yields to what the view holds).
printf 'wait 1\ndragnode D_packingbox 600 200 0.6\nwait 1.5\n' > out.txt
"$TOWN" --headless --data data --enter diyroom --script out.txt --strict --dump d3.json || fail "taking the box out"
json d3.json '
lst = d["savedLayouts"]["diyroom"]["30"]["1"]
door = [e for e in lst if e["node"] == "S_door"][0]
assert not door["child"][0].get("child"), door["child"][0]
' || fail "a finger takes the box from the outside view"

printf 'wait 3\ntap 60 60\nwait 2\ndragnode R_adult 600 260 1\nwait 4\n' > dive.txt
"$TOWN" --headless --data data --enter diyroom --script dive.txt --dump v1.json
"$TOWN" --headless --data data --enter diyroom --frames 20 --dump v2.json
json v2.json '
lst = d["savedLayouts"]["diyroom"]["30"]["1"]
pool = [e for e in lst if e["node"] == "S_swimming_pool"][0]
assert [c["node"] for c in pool.get("child", [])].count("R_adult") == 1, pool.get("child")
assert not [e for e in lst if e["node"] == "R_adult"]
assert d["errors"] == 0
' || fail "the diver is saved in the pool"
json v1.json '
assert [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"].count("sfx26121017") >= 1
' || fail "the board springs"
echo "diy door: ok"
