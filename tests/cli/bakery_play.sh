# The play corner: a balloon pops, a cone moves to the second cup place and is filled, the
# grinder fills its filter, the standee, blackboard, fountain and scale answer a tap, a toy goes
# into the toy cabinet; the next run finds the filled cone, the ground coffee, the toy and the
# popped balloon's holder gone.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'TXT'
tapnode S_balloon
wait 1
dragnode D_icecreamCone#1 S_ice_cream 0.5
wait 1
tapnode S_ice_cream
wait 1
tapnode S_bean_grinder
wait 2
tapnode S_bread_board
wait 1
tapnode S_blackboard
wait 1
tapnode S_chocolate_falls
wait 1
tapnode S_balance
wait 1
dragnode D_toy@1 S_cabinet_toy 0.5
wait 3
TXT
"$TOWN" --headless --data data --enter bakery --script play.txt --strict --dump play.json \
  || fail "the play-corner script"
cat > found.py <<'PY'
def walk(l, parent=None):
    for e in l:
        yield e, parent
        yield from walk(e.get("child", []), e["node"])

def state(layout):
    out = {"balloons": 0, "cones": [], "grinder": None, "toy": None}
    for e, parent in walk(layout):
        p = e["params"]
        if e["node"] == "S_balloon":
            out["balloons"] += 1
        elif e["node"] == "D_icecreamCone" and p.get("showIceCream"):
            out["cones"].append((p.get("posIndex"), p.get("iceIndex")))
        elif e["node"] == "S_bean_grinder":
            out["grinder"] = p.get("ishavebean")
        elif e["node"] == "D_filterScreen" and parent == "S_bean_grinder":
            out["filter"] = p.get("powderShow")
        elif e["node"] == "D_toy" and p.get("tag") == 1 and parent == "S_cabinet_toy":
            out["toy"] = tuple(p["position"])
    return out
PY
json play.json '
import sys; sys.path.insert(0, ".")
from found import state
started = [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"]
for sfx in ("sfx26106060", "sfx26111010", "sfx26127014", "sfx26127013", "sfx26106002", "sfx26102052", "sfx26103026"):
    assert sfx in started, sfx
s = state(d["savedLayouts"]["bakery"]["21"]["1"])
assert s["balloons"] == 2 and s["cones"] == [(2, 2)], s
assert s["grinder"] is False and s["filter"] is True and s["toy"], s
assert d["errors"] == 0 and not [l for l in d["log"] if l.startswith("[ERROR]")]
' || fail "the pieces answered and their state was saved"

"$TOWN" --headless --data data --enter bakery --frames 10 --dump again.json
python3 - play.json again.json <<'PY' || fail "the next run finds the cone, the coffee, the toy and the balloons"
import json, sys
sys.path.insert(0, ".")
from found import state
a = json.load(open(sys.argv[1]))["savedLayouts"]["bakery"]["21"]["1"]
b = json.load(open(sys.argv[2]))["savedLayouts"]["bakery"]["21"]["1"]
assert state(a) == state(b), (state(a), state(b))
PY
echo "bakery play: ok"
