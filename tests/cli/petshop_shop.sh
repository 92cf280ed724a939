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
# Nothing rests behind the first display stand, which covers the doorway's floor line: a tin
# taken off the stand and let go over the shut main door above it rests in front of the stand's
# foot, where a finger takes it and puts it back on the stand's middle log top.
cat > door.txt <<'S'
wait 1
scroll -1900
wait 0.3
drag 257.6 112 431 430 0.5
wait 2
S
"$TOWN" --headless --data data-door --enter Petshop --script door.txt --strict --dump door.json
read -r x y < <(json door.json '
tins = [n for n, p in walk(d["nodes"]) if p and p.get("node") == "Strip" and n.get("node") == "D_food2"]
stand = next(n for n, p in walk(d["nodes"]) if n.get("node") == "S_exhibition_stand1")
assert len(tins) == 1, tins
x, y = tins[0]["position"]
# The stand stands on y 37.5; what rests below that line is drawn in front of it.
assert y < 37.5 and tins[0]["z"] > stand["z"], (tins[0], stand["z"])
assert d["errors"] == 0, d["errors"]
print(x - 1900, y + 10)
') || fail "the tin let go over the main door rests in front of the stand"
printf 'wait 2\nscroll -1900\nwait 0.3\ndrag %s %s 422 170 0.5\nwait 1.5\n' "$x" "$y" > back.txt
"$TOWN" --headless --data data-door --enter Petshop --script back.txt --strict --dump back.json
json back.json '
stand = next(n for n, p in walk(d["nodes"]) if n.get("node") == "S_exhibition_stand1")
assert sum(1 for c in stand["children"] if c.get("node") == "D_food2") == 3, "the tin is not back"
assert d["errors"] == 0, d["errors"]
' || fail "a finger puts the tin back on the stand"
echo "petshop shop: ok"
