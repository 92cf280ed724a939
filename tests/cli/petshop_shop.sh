# The shop plays: both doors opened, lamp 1 switched off, the rabbit of tag 2 put on the
# trampoline and a bag from the counter thrown into the open dustbin; the next run finds all of
# it in the saved layout, and the layout check finds every class of the table.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > shop.txt <<'S'
wait 1
tapnode S_door
wait 0.5
tapnode S_door2
wait 0.5
tapnode S_lamp@1
wait 0.5
dragnode D_rabbit1@2 S_trampoline 0.5
wait 1
dragnode D_bag S_dustbin 0.5
wait 1
S
"$TOWN" --headless --data data --enter Petshop --frames 10 --dump first.json
"$TOWN" --headless --data data --enter Petshop --script shop.txt --strict --dump play.json
json play.json 'assert d["errors"] == 0, d["errors"]' || fail "the shop play raised an error"

"$TOWN" --headless --data data --enter Petshop --frames 30 --dump again.json
python3 - first.json again.json <<'PY' || fail "the next run finds the doors, the lamp, the rabbit and the bag"
import json, sys
def walk(l, parent=None):
    for e in l:
        yield e, parent
        yield from walk(e.get("child", []), e)
a = list(walk(json.load(open(sys.argv[1]))["savedLayouts"]["petshop"]["23"]["1"]))
d = json.load(open(sys.argv[2]))
b = list(walk(d["savedLayouts"]["petshop"]["23"]["1"]))
doors = [e for e, p in b if e["node"] in ("S_door", "S_door2")]
assert len(doors) == 2 and all(e["params"]["openTag"] == 1 for e in doors), [e["params"] for e in doors]
lamp = next(e for e, p in b if e["node"] == "S_lamp" and e["params"].get("tag") == 1)
assert lamp["params"]["openTag"] == 2, lamp["params"]
rabbit = next((e, p) for e, p in b if e["node"] == "D_rabbit1" and e["params"].get("tag") == 2)
assert rabbit[1] and rabbit[1]["node"] == "S_trampoline", rabbit[1] and rabbit[1]["node"]
bags = lambda l: sum(1 for e, p in l if e["node"] == "D_bag")
assert bags(b) == bags(a) - 1, (bags(a), bags(b))
assert d["errors"] == 0
PY

"$TOWN" --check-layouts > check.txt || true
grep -q "market_petshop: 1/1 tables, 175 entries, 0 unknown" check.txt || fail "layout check of the pet shop"
echo "petshop shop: ok"
