# Props and pets lifted and let go at once where they lie stay with their holders: the spider
# under its web, the dog in the dog house, a bag and then its packet in the pet villa, the
# suction-cup toy's top on its base in the shop, and the medical box, which no finger moves.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

run() {  # name scroll drags...
  local name=$1 scroll=$2
  shift 2
  { echo "wait 1"; echo "scroll $scroll"; echo "wait 1"
    for p in "$@"; do echo "drag $p $p 0.2"; echo "wait 1.5"; done; } | sed 's/,/ /g' > "$name.txt"
  "$TOWN" --headless --data "data-$name" --enter Petshop --script "$name.txt" --strict --dump "$name.json"
  json "$name.json" 'assert d["errors"] == 0, d["errors"]' || fail "the $name play raised an error"
}
# Screen points (x,y) on the pieces at each view.
run garden 0 412,560
run villa -600 400,242 417,218 718,265
run shop -2600 463,90
run grooming -4300 653,305

check() {  # dump, python over the saved list `l` with walk()
  json "$1" "
l = d['savedLayouts']['petshop']['23']['1']
def walk(l, parent=None):
    for e in l:
        yield e, parent
        yield from walk(e.get('child', []), e)
def pos(e): return [round(v, 1) for v in e['params']['position']]
$2"
}
check garden.json '
spider = [(e, p) for e, p in walk(l) if e["node"] == "D_pet_spider"]
assert len(spider) == 1 and spider[0][1]["node"] == "S_spider_web", spider
assert pos(spider[0][0]) == [47.8, -68.9], pos(spider[0][0])
' || fail "the spider let go where it hangs stays on its web"
check villa.json '
house = next(e for e in l if e["node"] == "S_doghouse")
assert [k["node"] for k in house["child"]] == ["D_dog", "D_ball"], house["child"]
assert abs(pos(house["child"][0])[0] - 101.3) < 1, pos(house["child"][0])
villa = next(e for e in l if e["node"] == "S_pethouse")
bags = [k for k in villa["child"] if k["node"] == "D_packaging"]
assert len(bags) == 2, bags
assert [[c["node"] for c in b.get("child", [])] for b in bags] == [["D_foodPet"], ["D_foodPet"]], bags
assert not [e for e, p in walk(l) if e["node"] == "D_foodPet" and p["node"] != "D_packaging"]
' || fail "the dog stays in the dog house and the packet goes back into its bag in the villa"
check shop.json '
top = [(e, p) for e, p in walk(l) if e["node"] == "D_suckerPetToysTop"]
assert len(top) == 1 and top[0][1]["node"] == "D_suckerPetToys", top
' || fail "the suction-cup toy keeps its top"
check grooming.json '
box = next(e for e in l if e["node"] == "D_medicalbox")
assert pos(box) == [4880.3, 382], pos(box)
assert len([k for k in box["child"] if k["node"] == "D_equipment"]) == 3, box["child"]
' || fail "the medical box stays where it stands"
echo "petshop putback: ok"
