# The snack street's cooking stalls keep what the child did: the oven door shut, the hot-dog and
# pizza lamps off, a fresh box on the pizza pack after one was lifted, the griddle empty after
# its crepe was lifted, and a grated cheese made by a tap on the cheese dispenser, all found
# again in a second run.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > cook.txt <<'S'
tapnode S_pizza_ovendoor
wait 0.5
tapnode S_hotdog_lamp
wait 0.5
tapnode S_pizza_lamp
wait 0.5
dragnode D_pizza_box 600 80 0.5
wait 1
dragnode D_foodCrepes 500 60 0.5
wait 1
tapnode S_Cheese
wait 1
S
"$TOWN" --headless --data data --enter snackstreet --script cook.txt --strict --dump played.json || fail "the cooking script"
"$TOWN" --headless --data data --enter snackstreet --frames 10 --dump again.json
json again.json '
def walk(l):
    for e in l:
        yield e
        yield from walk(e.get("child", []))
floor = d["savedLayouts"]["snackstreet"]["25"]["1"]
one = lambda n: next(e for e in walk(floor) if e["node"] == n)
assert one("S_pizza_ovendoor")["params"]["status"] == 2, one("S_pizza_ovendoor")
assert one("S_hotdog_lamp")["params"]["openTag"] == 2, one("S_hotdog_lamp")
assert one("S_pizza_lamp")["params"]["openTag"] == 2, one("S_pizza_lamp")
pack = one("S_pizza_pack")
assert [c["node"] for c in pack.get("child", [])] == ["D_pizza_box"], pack
assert sum(e["node"] == "D_pizza_box" for e in walk(floor)) == 2
pan = one("S_crepes_pan")
assert pan["params"]["hasDought"] is False and not pan.get("child"), pan
assert any(e["node"] == "D_food" and e["params"].get("tag") == 154 for e in walk(floor)), "no grated cheese"
' || fail "the second run finds the door, the lamps, the box, the griddle and the cheese"
"$TOWN" --check-layouts > all.txt || true
awk '/^market_/ { on = ($1 == "market_snackstreet:") } on' all.txt > check.txt
grep -q "^market_snackstreet: 1/1 tables, 207 entries" check.txt || fail "the street's table in the layout check"
for cls in S_hotdog_stall S_pizza_oven S_pizza_ovendoor S_pizza_plate S_Cheese S_caviar S_carton S_crepes_pan S_box_rack S_rice_paste S_pizza_lamp; do
  ! grep -q "unknown class $cls\$" check.txt || fail "$cls is unknown to the layout check"
done
echo "snackstreet cooking: ok"
