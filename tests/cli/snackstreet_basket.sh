# The street's pizzas and hot-dog pieces carry the catalogue numbers the order basket wishes
# for, from the first visit of a street whose first wish is the pizza (seed 4); the hot-dog
# tray's third compartment keeps a hot-dog piece put back into it.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --seed 4 --enter snackstreet --frames 5 --dump start.json 2> start.err || fail "the first visit"
json start.json '
basket = [e for e in d["savedLayouts"]["snackstreet"]["25"]["1"] if e["node"] == "S_window"][0]["child"][0]
assert basket["node"] == "S_basket" and basket["params"]["needsFood"] == 4, basket
' || fail "the first wish of seed 4 is the pizza"

json start.json '
def walk(n):
    yield n
    for c in n["children"]:
        yield from walk(c)
pizzas = [n for n in walk(d["nodes"]) if n["node"] == "D_foodPizza"]
assert len(pizzas) == 4 and all(n["tag"] == 60 for n in pizzas), [n["tag"] for n in pizzas]
dogs = [n for n in walk(d["nodes"]) if n["node"] == "D_foodHotDog"]
assert len(dogs) == 6 and all(n["tag"] == 130 for n in dogs), [n["tag"] for n in dogs]
' || fail "every pizza is number 60 and every hot-dog piece 130, as the basket wishes them"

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
