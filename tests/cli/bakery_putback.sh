# Props lifted and let go where they lay stay with their holders: the wall shelves' flour, milk,
# eggs and fruit (above the batter and colour machines), the window's cup and the grinder's filter
# and lid (in front of the counter), the pool's toy, the waffle counter's machine, kettle and
# piping bags, the worktop shelf's bottles, the worktable's sugar and fruit, the door plates and
# the long desk's plate stack, a raw cake of the long cabinet once its lid is open and the
# crusts of the ovens once their doors are open. Nothing is used up or doubled, and the next
# visit builds the same.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter bakery --frames 10 --dump table.json
{
  # Each group is scrolled to the middle of the screen first, so no drag nears an edge (which
  # would scroll the strip under the finger).
  echo "wait 1"
  echo "scroll -3300"
  putback_steps D_seasioning@12 2
  putback_steps D_drinks@3 2
  putback_steps D_foodEeg@1 3
  for t in 6 8 17 18 20 21; do putback_steps "D_foodFruit@$t" 2; done
  echo "scroll -560"
  putback_steps D_cup@17 4
  putback_steps D_filterScreen 2
  putback_steps D_cover@1 1
  putback_steps D_toy@1 1
  echo "scroll -2500"
  putback_steps D_seasioning@13 1
  putback_steps D_waffle_machine 1
  putback_steps D_waffle_kettle 1
  for t in 5 20 21 22 23 24 25 26 27; do putback_steps "D_seasioning@$t" 1; done
  # The door plates (410, 262) and (340, 262), and the foot of the long desk's plate stack.
  echo "scroll 0"
  for x in 410 340; do echo "drag $x 266 $x 266 0.4"; echo "wait 1.2"; done
  echo "scroll -1300"
  echo "drag 477 202 477 202 0.4"
  echo "wait 1.2"
  # The long cabinet's lid opened, a raw cake goes back into the cabinet.
  echo "tapnode S_cabinet_long_door"
  echo "wait 1"
  putback_steps D_foodRaw@1 1
  # Both oven doors opened (tapped left of the crust in front of each), each crust goes back
  # into its oven.
  echo "scroll -2172.76"
  echo "tap 440 400"
  echo "wait 1"
  echo "tap 440 279"
  echo "wait 1"
  putback_steps D_foodcrust_bakery 2
} > back.txt
"$TOWN" --headless --data data --enter bakery --script back.txt --strict --dump back.json \
  || fail "the put-back script"
"$TOWN" --headless --data data --enter bakery --frames 10 --dump again.json

python3 - table.json back.json again.json <<'PY' || fail "props put back stay with their holders"
import json, sys
from collections import Counter
table, back, again = (json.load(open(f)) for f in sys.argv[1:4])
lst = lambda d: d["savedLayouts"]["bakery"]["21"]["1"]
def entries(l, parent=None):
    for e in l:
        yield e, parent
        yield from entries(e.get("child", []), e)
def props(d):
    return Counter((e["node"], e["params"].get("tag")) for e, _ in entries(lst(d)) if e["node"].startswith("D_"))
assert props(back) == props(table), (props(table) - props(back), props(back) - props(table))
l = lst(back)
def kids(name, tag=None):
    out = []
    for e, _ in entries(l):
        if e["node"] == name and (tag is None or e["params"].get("tag") == tag):
            out.append([c for c in e.get("child", []) if c["node"].startswith("D_")])
    return out
assert sorted(len(k) for k in kids("S_shelf_normal")) == [7, 7], kids("S_shelf_normal")
assert [c["node"] for c in kids("S_window_normal")[0]] == ["D_cup"]
assert sorted(c["node"] for c in kids("S_bean_grinder")[0]) == ["D_cover", "D_filterScreen"]
lid = [c for c in kids("S_bean_grinder")[0] if c["node"] == "D_cover"][0]
assert lid["params"]["position"] == [31.5, 96.5], lid
toys = [e["params"]["position"] for e in l if e["node"] == "D_toy" and e["params"]["tag"] == 1]
assert toys and abs(toys[0][0] - 907.5) < 1 and abs(toys[0][1] - 40) < 1, toys
bottles = [c for c in kids("S_worktop_shelf")[0] if c["node"] == "D_seasioning"]
assert len(bottles) == 3 and all(abs(c["params"]["position"][1] - 38) < 1 for c in bottles), bottles
waffle = {c["node"]: c["params"]["position"] for c in kids("S_worktop_cabinet1")[0]}
assert abs(waffle["D_waffle_machine"][1] - 93) < 1 and abs(waffle["D_waffle_kettle"][1] - 88) < 1, waffle
bags = [c["params"]["position"][1] for c in kids("S_worktop_cabinet1")[0] if c["node"] == "D_seasioning"]
assert len(bags) == 6 and all(abs(y - 15) < 1 for y in bags), bags
assert [c["node"] for c in kids("S_desk_long")[0]] == ["D_plate"]
door = sorted(e["params"]["position"] for e in l if e["node"] == "D_plate")
# The entrance table's own space starts at its left end (304, 220) on the strip.
door += [[c["params"]["position"][0] + 304, c["params"]["position"][1] + 220] for c in kids("S_desk_normal")[0]
         if c["node"] == "D_plate"]
assert sorted(door) == [[340, 262], [410, 262]], door
sugar = [c["params"]["position"] for c in kids("S_worktable")[0] if c["node"] == "D_seasioning"]
assert sorted(round(p[0]) for p in sugar) == [359, 462], sugar
raw = [c["params"]["tag"] for c in kids("S_cabinet_long")[0] if c["node"] == "D_foodRaw"]
assert sorted(raw) == [1, 2, 3, 4, 5, 6], raw
crusts = [[c["node"] for c in k if c["node"] == "D_foodcrust_bakery"] for k in kids("S_oven")]
assert crusts == [["D_foodcrust_bakery"]] * 2, crusts
assert props(again) == props(table)
for d in (back, again):
    assert d["errors"] == 0 and not [x for x in d["log"] if x.startswith("[ERROR]")]
PY
echo "bakery putback: ok"
