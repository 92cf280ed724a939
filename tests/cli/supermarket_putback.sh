# Goods lifted and let go where they lay go back to what held them: a bag to its packet hook (the
# bag behind to its place behind, not in front of the other), a
# bath ball to its wall hook, a snack to its pack (at the pack's point, with no place of its own)
# after the pack went back on its shelf, an egg to its box, a bottle beside the small rack to the
# wall shelf, a carrier bag under the register to the checkout counter and a crate's onion to its
# crate, not to the crate beside it.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'SCRIPT'
dragnode D_packaging@55#2 D_packaging@55#2
wait 1
dragnode D_packaging@39#1 D_packaging@39#1
wait 1
dragnode D_packaging@38#1 D_packaging@38#1
wait 1
dragnode D_food@148#1 D_food@148#1
wait 1
dragnode D_bathball#1 D_bathball#1
wait 1
dragnode D_foodEeg#30 D_foodEeg#30
wait 1
dragnode D_shampoo_bottle@18#1 D_shampoo_bottle@18#1
wait 1
dragnode D_foodFruit@65#1 D_foodFruit@65#1
wait 1
dragnode D_foodFruit@68#1 D_foodFruit@68#1
wait 1
dragnode D_bag#1 D_bag#1
wait 1
dump played.json
SCRIPT
"$TOWN" --headless --data play --enter supermarket --script play.txt

json played.json '
holders = {}
placed = []
def walk(es, parent):
    for e in es:
        holders.setdefault((e["node"], e["params"].get("tag")), []).append(parent)
        if e["node"] == "D_food" and e["params"].get("tag") == 148:
            placed.append({k: v for k, v in e["params"].items() if k != "origin"})
        walk(e.get("child", []), e["node"])
floor = d["savedLayouts"]["supermarket"]["3"]["1"]
walk(floor, None)
hook = next(h for h in floor[17]["child"] if h["node"] == "S_packe_hook")
bags = sorted((b["params"].get("z", 0), b["params"]["position"]) for b in hook["child"])
assert bags == [(-1, [18, -54]), (0, [0, -68])], bags
def only(key, parent):
    assert set(holders[key]) == {parent}, (key, holders[key])
only(("D_packaging", 55), "S_packe_hook")
only(("D_food", 148), "D_packaging")
only(("D_bathball", None), "S_cabinetHock")
only(("D_foodEeg", None), "D_eggbox")
only(("D_shampoo_bottle", 18), "S_fruitAreaCabinet")
only(("D_foodFruit", 65), "S_fruitAreaCabinet")
only(("D_foodFruit", 68), "S_fruitAreaCabinet")
only(("D_bag", None), "S_fruitAreaCabinet")
assert placed == [{"tag": 148}] * 4, placed
' || fail "a good let go where it lay left what held it"
echo "supermarket_putback: ok"
