# The kitchen's cake machines: twenty presses of the cake pipe leave fifteen pipe breads in the
# place; the 3D cake printer opens the painting pop-up, tubes dragged across the cake paint its
# four parts, and the cake is photographed and printed; the next run finds the printed cake.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter bakery --frames 10 --dump table.json
{
  for i in $(seq 20); do echo "tapnode S_cake_pipe"; echo "wait 0.5"; done
  # The upper oven's door, left of the crust that lies behind it.
  echo "scroll -2172.76"
  echo "tap 440 400"
  echo "tapnode S_tap"
  echo "wait 1"
} > pipe.txt
"$TOWN" --headless --data data --enter bakery --script pipe.txt --strict --dump pipe.json \
  || fail "the pipe script"
python3 - table.json pipe.json <<'PY' || fail "twenty presses leave fifteen more breads"
import json, sys
count = lambda l: sum((e["node"] == "D_foodRaw") + count(e.get("child", [])) for e in l)
table = json.load(open(sys.argv[1]))
d = json.load(open(sys.argv[2]))
before = count(table["savedLayouts"]["bakery"]["21"]["1"])
after = count(d["savedLayouts"]["bakery"]["21"]["1"])
assert after == before + 15, (before, after)
lst = d["savedLayouts"]["bakery"]["21"]["1"]
doors = [c["params"].get("status") for e in lst if e["node"] == "S_oven" for c in e["child"]
         if c["node"] == "S_oven_door"]
assert sorted(doors, key=str) == [1, None] or sorted(doors, key=str) == [None, 1], doors
assert d["errors"] == 0 and not [l for l in d["log"] if l.startswith("[ERROR]")]
PY

# Each tube is dragged slowly from its cell across the part that is due.
{
  echo "tapnode S_cake_printer"
  echo "wait 1"
  echo "dump open.json"
  for part in 1 2 3 4; do
    echo "dragnode ItemPigment@$(( part % 4 + 1 )) CakePart@$part 2"
    echo "wait 1"
  done
  echo "wait 4"
} > paint.txt
"$TOWN" --headless --data data --enter bakery --script paint.txt --strict --dump paint.json \
  || fail "the painting script"
json open.json '
assert d["mainLayer"]["_popup"] == "PopupCake", d["mainLayer"]
' || fail "the printer opens the painting pop-up"
json paint.json '
import os
assert d["storage"]["market_bakery_BAKERY_CAKE_PHOTO_NUM"] == 1, d["storage"]
def find(l):
    for e in l:
        if e["node"] == "D_foodCakeBakery": yield e
        yield from find(e.get("child", []))
cakes = list(find(d["savedLayouts"]["bakery"]["21"]["1"]))
assert len(cakes) == 1 and cakes[0]["params"]["cakeIndex"] == 1, cakes
path = cakes[0]["params"]["imgName"]
assert path.endswith("/photo/cake/1.png") and os.path.isfile(path), path
assert open(path, "rb").read(8) == b"\x89PNG\r\n\x1a\n", "a PNG file"
assert d["errors"] == 0 and not [l for l in d["log"] if l.startswith("[ERROR]")]
' || fail "the finished cake is photographed, counted and printed"

"$TOWN" --headless --data data --enter bakery --frames 10 --dump again.json
json again.json '
def find(n):
    if n["node"] == "D_foodCakeBakery": yield n
    for c in n["children"]: yield from find(c)
cakes = list(find(d["nodes"]))
assert len(cakes) == 1 and cakes[0]["visible"], cakes
' || fail "the next run finds the printed cake"
echo "bakery kitchen: ok"
