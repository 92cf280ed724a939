# The home's ground floor keeps what a child did to its furniture: a first run opens and shuts
# the doors, drawers and machines and puts something into each holder; a second run with the
# same data finds every state as it was left.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
PARAMS='{"nowIndex":1,"disableNewUserGuide":true}'

# The storeroom's roller has no node of its own to tap: find the point on an untouched floor.
"$TOWN" --headless --data probe --enter zvhome --params "$PARAMS" --frames 5 --dump probe.json
read -r SX TX TY DY < <(python3 - probe.json <<'EOF'
import json, sys
d = json.load(open(sys.argv[1]))
def find(n, name):
    if n["node"] == name: return n
    for c in n["children"]:
        r = find(c, name)
        if r: return r
room = find(d["nodes"], "s_grocery_room")
child = next(c for c in find(d["nodes"], "Strip")["children"] if c["node"] == "R_zv")
s = d["strip"]
# The strip is scrolled to sx so that the child, who stands left of the room, and the room's
# anchor (its bottom centre) are both on screen, their midpoint at the screen's middle; the
# rolled-up roller shows from 301 down to 216 above the anchor, the tassel below that. The
# child is dropped high in the room, above the dining table in front of it.
mid = (room["position"][0] + child["position"][0]) / 2
sx = 512 - mid * s["scale"]
tx = sx + room["position"][0] * s["scale"]
y = lambda local: s["y"] + (room["position"][1] + local) * s["scale"]
print(sx, tx, y(271), y(300))
EOF
)

cat > run1.txt <<EOF
# The mother stands in front of the dishwasher: she steps aside first.
scroll -1000
wait 0.2
dragnode R_zvMother 90 20 0.5
wait 0.8
# Front door: open, shut, open; a bag put outside.
tapnode S_door_sigle
wait 0.5
tapnode S_door_sigle
wait 0.5
tapnode S_door_sigle
wait 0.5
dragnode D_handbag S_door_out@1 0.5
wait 0.8
# Intercom: off, on, off.
tapnode S_doorbell
wait 0.5
tapnode S_doorbell
wait 0.5
tapnode S_doorbell
wait 0.5
# Kitchen drawer: open, shut, open; its spoon into the sink, a plate into the drawer.
tapnode S_kitchen_drawer
wait 0.6
tapnode S_kitchen_drawer
wait 0.6
tapnode S_kitchen_drawer
wait 0.6
tapnode S_kitchen_tap
wait 1
tapnode S_kitchen_tap
wait 1
dragnode D_spoon S_kitchen_sink 0.5
wait 0.8
dragnode D_plate@2 S_kitchen_drawer 0.5
wait 1
# Dishwasher: open, shut (it washes), open; a cup inside.
tapnode S_kitchen_dishwasher
wait 0.6
tapnode S_kitchen_dishwasher
wait 3.2
tapnode S_kitchen_dishwasher
wait 0.6
dragnode D_cup@2 S_kitchen_dishwasher 0.5
wait 1
# Microwave: the kitchenware onto it.
dragnode D_kitchenware S_kitchen_microwave 0.5
wait 0.8
# Oven: open, a cup in, shut (it heats), open.
tapnode S_kitchen_oven_door
wait 0.5
dragnode D_cup2 S_kitchen_oven 0.5
wait 0.8
tapnode S_kitchen_oven_door
wait 3.2
tapnode S_kitchen_oven_door
wait 0.5
# Refrigerator: both doors open, food onto a shelf, the right door shut again.
tapnode S_refrigerator_door#1
wait 0.5
tapnode S_refrigerator_door#2
wait 0.5
dragnode D_foodRaw S_refrigerator 0.5
wait 0.8
tapnode S_refrigerator_door#2
wait 0.5
# A cabinet door: open, shut, open.
tapnode S_basedoor
wait 0.5
tapnode S_basedoor
wait 0.5
tapnode S_basedoor
wait 0.5
# Safe: the key opens it, two taps shut and open it again, a pen goes inside.
dragnode D_key S_safeBox 0.5
wait 2
tapnode S_safeBox
wait 1.5
tapnode S_safeBox
wait 1.5
dragnode D_pen S_safeBox 0.5
wait 0.8
# Storeroom: a character inside, then the roller down, up and down again (shut, the hit mask
# in front takes the tap on the roller).
scroll $SX
wait 0.2
dragnode R_zv $TX $DY 0.5
wait 0.8
tap $TX $TY
wait 1.2
tap $TX $TY
wait 1.2
tap $TX $TY
wait 1.2
# TV cabinet drawer: open, its disc out, shut, open, the other disc in.
tapnode S_tvCabinet
wait 0.6
dragnode D_cd@3 S_desk8 0.5
wait 0.8
tapnode S_tvCabinet
wait 0.6
tapnode S_tvCabinet
wait 0.6
dragnode D_cd@4 S_tvCabinet_drawer 0.5
wait 0.8
dump run1.json
EOF
"$TOWN" --headless --data data --enter zvhome --params "$PARAMS" --script run1.txt
"$TOWN" --headless --data data --enter zvhome --params "$PARAMS" --frames 10 --dump run2.json

# $2 = 1: the saved states too (written when the scene is left, so not during the first run).
check() {
  SAVED="$2" json "$1" '
import os
saved = os.environ["SAVED"] == "1"
def find(n, name, tag=None):
    if n["node"] == name and (tag is None or n["tag"] == tag): yield n
    for c in n["children"]: yield from find(c, name, tag)
def one(name, tag=None):
    found = list(find(d["nodes"], name, tag))
    assert found, name + " missing"
    return found[0]
def holds(holder, item, tag=None):
    return any(c["node"] == item and (tag is None or c["tag"] == tag) for c in holder["children"])
# Saved entries of the floor, by class.
floor = d["savedLayouts"]["zvhome"]["11"]["1"]
def entries(l, name):
    for e in l:
        if e["node"] == name: yield e
        yield from entries(e.get("child", []), name)
def params(name, i=0): return list(entries(floor, name))[i]["params"]
def kids(name, i=0): return [c["node"] for c in list(entries(floor, name))[i].get("child", [])]

problems = []
def expect(ok, what):
    if not ok: problems.append(what)
def state(ok, what):
    if saved: expect(ok, what)
state(params("S_door").get("isOpen") is True, "front door open")
expect(holds(one("S_door_out", 1), "D_handbag"), "bag outside the front door")
state(params("S_doorbell").get("isOpen") is False, "intercom off")
state(params("S_kitchen_drawer").get("isOpen") is True, "kitchen drawer open")
expect(holds(one("S_kitchen_drawer"), "D_plate", 2), "plate in the kitchen drawer")
expect(holds(one("S_kitchen_sink"), "D_spoon"), "spoon in the sink")
state(params("S_kitchen_dishwasher").get("isOpen") is True, "dishwasher open")
expect(holds(one("S_kitchen_dishwasher"), "D_cup", 2), "cup in the dishwasher")
expect(holds(one("S_kitchen_microwave"), "D_kitchenware"), "kitchenware on the microwave")
state(params("S_kitchen_oven").get("isOpen") is True, "oven open")
state(params("S_kitchen_oven_door").get("isOpen") is True, "oven door open")
expect(holds(one("S_kitchen_oven"), "D_cup2"), "cup in the oven")
state(params("S_refrigerator").get("statusTb") == [1, 2], "refrigerator doors: left open, right shut")
doors = list(entries(floor, "S_refrigerator_door"))
state(sorted((e["params"].get("dir"), e["params"].get("status")) for e in doors) == [("left", 1), ("right", 2)],
       "refrigerator doors saved")
expect(holds(one("S_refrigerator"), "D_foodRaw"), "food in the refrigerator")
state(sum(e["params"].get("status") == 1 for e in entries(floor, "S_basedoor")) == 1, "one cabinet door open")
state(params("S_safeBox_door").get("isOpen") is True, "safe open")
key = [e for e in entries(floor, "D_key")]
state(key and key[0]["params"].get("_isInside") == 1 and "D_key" in kids("S_safeBox"), "key in the keyhole")
expect(holds(one("S_safeBox"), "D_pen"), "pen in the safe")
state(params("S_grocery_room").get("isOpen") is False, "storeroom shut")
expect(holds(one("s_grocery_room"), "R_zv"), "character in the storeroom")
state(params("S_tvCabinet_drawer").get("isOpen") is True, "TV drawer open")
state(params("S_tvCabinet_drawer").get("haveCdID") == 4, "TV drawer holds disc 4")
expect(holds(one("S_tvCabinet_drawer"), "D_cd", 4), "disc 4 in the TV drawer")
assert not problems, "; ".join(problems)
'
}
check run1.json 0 || fail "first run: every piece of furniture as the script left it"
check run2.json 1 || fail "second run: every state kept"
echo "zvhome_ground1: ok"
