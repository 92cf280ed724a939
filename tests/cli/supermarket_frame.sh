# The supermarket opens stocked from its table (scene 3, 1,105 entries, 70 at the top) with its
# music and welcome voice; a reset entry plays no voice; scrolled over the raised fruit section
# the strip's holder sits 145 units lower; a cart moved in one run is where it was left in the next.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter supermarket --frames 10 --dump first.json
json first.json '
assert d["mainLayer"]["_sceneId"] == 3 and d["mainLayer"]["_nowIndex"] == 1, d["mainLayer"]
floor = d["savedLayouts"]["supermarket"]["3"]["1"]
def count(l): return sum(1 + count(e.get("child", [])) for e in l)
assert len(floor) == 70 and count(floor) == 1105, (len(floor), count(floor))
started = [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"]
assert "bgm26100006" in started and "v261001" in started, started
' || fail "first entry: the table, the music and the welcome voice"

"$TOWN" --headless --data reset --enter supermarket --params '{"isReset":true}' --frames 10 --dump reset.json
json reset.json '
started = [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"]
assert "bgm26100006" in started and "v261001" not in started, started
' || fail "a reset entry plays the music without the welcome voice"

# The screen's left edge at strip x 2700 (screen x -2700 x scale).
for SCALE in 1 0.8; do
  X=$(python3 -c "print(-2700 * $SCALE)")
  printf 'scroll %s\nwait 0.2\ndump shift.json\n' "$X" > shift.txt
  "$TOWN" --headless --data "shift$SCALE" --set MARKET_BG_SCALE2=$SCALE --enter supermarket --script shift.txt
  SCALE=$SCALE json shift.json '
import os
s = float(os.environ["SCALE"])
def find(n):
    if any(c["node"] == "Strip" for c in n["children"]): return n
    for c in n["children"]:
        r = find(c)
        if r: return r
holder = find(d["nodes"])
assert abs(d["strip"]["x"] + 2700 * s) < 0.01, d["strip"]
assert abs(holder["position"][1] + 145 * s) < 0.01, holder["position"]
' || fail "scale $SCALE: the holder 145 x scale lower over the raised section"
done

printf 'dragnode D_cart#1 700 200 0.5\nwait 1\ndump moved.json\n' > move.txt
"$TOWN" --headless --data play --enter supermarket --script move.txt
"$TOWN" --headless --data play --enter supermarket --frames 10 --dump again.json
json moved.json '
carts = [e for e in d["savedLayouts"]["supermarket"]["3"]["1"] if e["node"] == "D_cart"]
open("cart.txt", "w").write(" ".join("%.1f,%.1f" % tuple(e["params"]["position"]) for e in carts))
'
json again.json '
carts = [e for e in d["savedLayouts"]["supermarket"]["3"]["1"] if e["node"] == "D_cart"]
now = " ".join("%.1f,%.1f" % tuple(e["params"]["position"]) for e in carts)
was = open("cart.txt").read()
assert now == was, (was, now)
assert now != "159.4,26.0 169.0,84.0 1430.0,250.0 4276.1,-22.1 4214.2,44.6", "no cart moved"
' || fail "a moved cart is where it was left"
echo "supermarket_frame: ok"
