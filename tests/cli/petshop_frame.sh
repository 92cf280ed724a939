# The pet shop opens from its table on scene id 23 with its music and saves every entry; a dog
# dropped into burrow 1 comes out of burrow 2 dirty, and a dirty dog put into the bathtub is
# washed when its tap opens; the next run finds all of it in the saved layout.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter Petshop --frames 30 --dump first.json
json first.json '
assert d["mainLayer"]["_sceneId"] == 23, d["mainLayer"]
lst = d["savedLayouts"]["petshop"]["23"]["1"]
count = lambda l: sum(1 + count(e.get("child", [])) for e in l if e["node"] != "PartNode")
assert len(lst) == 68 and count(lst) == 175, (len(lst), count(lst))
assert any(r["id"] == "bgm26117001" and r["op"] == "start" for r in d["sounds"]["records"])
assert d["errors"] == 0
' || fail "first entry from the table"

# The clean dog of tag 3 onto burrow 1 (the toy in front of it is not taken: the finger goes
# down on the dog's right side).
cat > burrow.txt <<'S'
wait 1
scroll -1113.8
drag 540 75 300 130 0.5
wait 4
S
"$TOWN" --headless --data data --enter Petshop --script burrow.txt --strict --dump trip.json
json trip.json 'assert d["errors"] == 0' || fail "the burrow trip raised an error"

# The dirty dog of tag 2 into the bathtub, then a tap on the tub's tap above the tub's rim.
cat > tub.txt <<'S'
wait 1
dragnode D_dog@2 S_bathtub 0.5
wait 1
tap 765 335
wait 2
S
"$TOWN" --headless --data data --enter Petshop --script tub.txt --strict --dump tub.json
json tub.json 'assert d["errors"] == 0' || fail "the bath raised an error"

"$TOWN" --headless --data data --enter Petshop --frames 30 --dump again.json
json again.json '
lst = d["savedLayouts"]["petshop"]["23"]["1"]
def walk(l):
    for e in l:
        yield e
        yield from walk(e.get("child", []))
# The traveller may come out onto the ladder, which stands in front of the villa.
dogs = {e["params"]["tag"]: e for e in walk(lst) if e["node"] == "D_dog"}
moved = dogs[3]["params"]
assert moved["hasBlot"] is True and moved["position"] != [1625.8, 56.1], moved
tub = next(e for e in lst if e["node"] == "S_bathtub")
kids = tub["child"]
tap = next(e for e in kids if e["node"] == "S_tap")
assert tap["params"]["status"] == 2, tap
assert tub["params"]["status"] > 0, tub["params"]
dog = next(e for e in kids if e["node"] == "D_dog")
assert dog["params"]["tag"] == 2 and dog["params"]["hasBlot"] is False, dog
assert dogs[2] is dog and not any(e["node"] == "D_dog" and e["params"]["tag"] == 2 for e in lst), dogs[2]
assert d["errors"] == 0
' || fail "the next run finds the trip and the bath"

"$TOWN" --check-layouts > check.txt || true
grep -q "market_petshop: 1/1 tables, 175 entries" check.txt || fail "layout check of the pet shop"
echo "petshop frame: ok"
