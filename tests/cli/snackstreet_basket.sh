# The order basket's wishes can be met with the street's own foods. A street whose first wish
# is the pizza (seed 4): a finger carries the raw pizza from its plate along the floor, a screen
# at a time, and lets it go over the basket; the basket takes it, hands down the pizza's
# headgear and shows another wish. The hot-dog tray's third compartment keeps a hot-dog piece
# put back into it.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# `find_prop DUMP CLASS HOLDER` prints the script selector of the first CLASS node (in the
# driver's draw order) whose holder is HOLDER (a class, or "floor" for a node lying on the
# strip) and its strip x.
find_prop() {
  python3 - "$@" <<'PY'
import json, sys
d = json.load(open(sys.argv[1])); cls, holder = sys.argv[2], sys.argv[3]
order = []
def draw(n, parent):
    kids, i = n["children"], 0
    while i < len(kids) and kids[i]["z"] < 0:
        draw(kids[i], n); i += 1
    order.append((n, parent))
    while i < len(kids):
        draw(kids[i], n); i += 1
draw(d["nodes"], None)
want = "Strip" if holder == "floor" else holder
seen = 0
for n, p in order:
    if n["node"] != cls:
        continue
    seen += 1
    if p and p["node"] == want:
        print(f"{cls}#{seen}", n["world"][0] - d["strip"]["x"])
        sys.exit(0)
sys.exit(1)
PY
}

"$TOWN" --headless --data data --seed 4 --enter snackstreet --frames 5 --dump start.json 2> start.err || fail "the first visit"
json start.json '
basket = [e for e in d["savedLayouts"]["snackstreet"]["25"]["1"] if e["node"] == "S_window"][0]["child"][0]
assert basket["node"] == "S_basket" and basket["params"]["needsFood"] == 4, basket
' || fail "the first wish of seed 4 is the pizza"

read -r sel x < <(find_prop start.json D_foodPizza S_pizza_plate) || fail "no raw pizza on its plate"
hops=0
while python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 900 else 1)" "$x"; do
  hops=$((hops + 1))
  [ $hops -le 10 ] || fail "the pizza does not come along the floor (at $x)"
  # The pizza near the right edge of the screen, carried to its left edge.
  printf 'scroll %s\nwait 0.2\ndragnode %s 60 150 0.6\nwait 1\n' \
    "$(python3 -c "import sys; print(960 - float(sys.argv[1]))" "$x")" "$sel" > hop.txt
  "$TOWN" --headless --data data --seed 4 --enter snackstreet --script hop.txt --strict --dump hop.json 2> hop.err || { tail -5 hop.err >&2; fail "hop $hops"; }
  read -r sel x < <(find_prop hop.json D_foodPizza floor) || fail "the pizza is not on the floor after hop $hops"
done
printf 'scroll 0\nwait 0.2\ndragnode %s S_basket 0.6\nwait 4\n' "$sel" > serve.txt
"$TOWN" --headless --data data --seed 4 --enter snackstreet --script serve.txt --strict --dump served.json 2> served.err || fail "serving the pizza"
json served.json '
def walk(l):
    for e in l:
        yield e
        yield from walk(e.get("child", []))
floor = d["savedLayouts"]["snackstreet"]["25"]["1"]
basket = next(e for e in walk(floor) if e["node"] == "S_basket")
assert basket["params"]["needsFood"] != 4, basket["params"]
hats = [e["params"]["tag"] for e in basket.get("child", []) if e["node"] == "D_headgear"]
assert hats == [21], hats
pizzas = [e for e in walk(floor) if e["node"] == "D_foodPizza"]
assert len(pizzas) == 4, len(pizzas)  # three on the racks and the plate's new one
' || fail "the basket takes the pizza, hands down its headgear and wishes for another food"

# A hot-dog piece lifted in the third compartment and let go in it again stays there.
cat > hotdog.txt <<'S'
scroll -2500
wait 0.3
drag 571 331 568 344 0.4
wait 1
S
"$TOWN" --headless --data data2 --enter snackstreet --script hotdog.txt --strict --dump hotdog.json || fail "the hot-dog script"
json hotdog.json '
def walk(l, holder=None):
    for e in l:
        yield e, holder
        yield from walk(e.get("child", []), e)
floor = d["savedLayouts"]["snackstreet"]["25"]["1"]
held = [e["params"].get("tag") for e, h in walk(floor) if e["node"] == "D_foodHotDog" and h["node"] == "S_hotdog_grid" and h["params"]["tag"] == 3]
assert len(held) == 5, held
assert not [e for e in floor if e["node"] == "D_foodHotDog"], "a hot-dog piece on the floor"
' || fail "the third compartment keeps its five hot-dog pieces"
echo "snackstreet basket: ok"
