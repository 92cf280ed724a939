# Food lifted and let go at once where it lies stays with its holder: the crepe stall's sauce
# bottles on its counter, the kiwi slices on the fruit rack, the sausages, skewers and hot dogs
# each in their own compartment of the hot-dog tray, and the baked pizzas on their racks.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

{
  echo "wait 1"
  for s in D_seasioning@33 D_seasioning@34 D_seasioning@35 D_foodFruit@20#1 D_foodFruit@20#2 D_foodFruit@20#3; do
    echo "tapnode $s"; echo "wait 1"
  done
  for i in 1 2 3 4; do echo "tapnode D_foodRaw@65#$i"; echo "wait 1"; echo "tapnode D_food@129#$i"; echo "wait 1"; done
  for i in 1 2 3 4 5; do echo "tapnode D_foodHotDog#$i"; echo "wait 1"; done
} > food.txt
"$TOWN" --headless --data food --enter snackstreet --script food.txt --strict --dump food.json
# The three racks' pizzas, at the view over the pizza stall.
printf 'wait 1\nscroll -4200\nwait 1\n' > racks.txt
for y in 292 363 434; do printf 'drag 310 %s 310 %s 0.2\nwait 1.5\n' $y $y >> racks.txt; done
"$TOWN" --headless --data racks --enter snackstreet --script racks.txt --strict --dump racks.json

check() {
  json "$1" "
assert d['errors'] == 0, d['errors']
l = d['savedLayouts']['snackstreet']['25']['1']
def walk(l, parent=None):
    for e in l:
        yield e, parent
        yield from walk(e.get('child', []), e)
entries = list(walk(l))
$2"
}
check food.json '
sauces = [(e["params"]["tag"], p["node"]) for e, p in entries if e["node"] == "D_seasioning" and e["params"]["tag"] in (33, 34, 35)]
assert sorted(sauces) == [(33, "S_crepes_stall"), (34, "S_crepes_stall"), (35, "S_crepes_stall")], sauces
kiwi = sorted(e["params"]["position"][0] for e, p in entries if e["node"] == "D_foodFruit" and e["params"]["tag"] == 20 and p["node"] == "S_fruit_rack")
assert len(kiwi) == 3 and all(abs(a - b) <= 12 for a, b in zip(kiwi, [102, 112, 123])), kiwi
grids = {e["params"]["tag"]: sorted(k["node"] for k in e.get("child", [])) for e, p in entries if e["node"] == "S_hotdog_grid"}
assert grids == {1: ["D_foodRaw"] * 4, 2: ["D_food"] * 4, 3: ["D_foodHotDog"] * 5}, grids
' || fail "sauces, kiwi slices and the tray's food let go where they lie stay there"
check racks.json '
racks = [e for e, p in entries if e["node"] == "S_pizza_rack"]
assert len(racks) == 3 and all([k["node"] for k in r.get("child", []) if k["node"] == "D_foodPizza"] == ["D_foodPizza"] for r in racks), racks
' || fail "each baked pizza let go where it lies stays on its rack"
echo "snackstreet putback: ok"
