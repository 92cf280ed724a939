# The pizza stall's back counter as a finger finds it: both shrimp balls of the topping bowl
# come out where they are drawn, above the cheese dispenser in the bowl before it, and go onto
# the raw pizza on its plate; a touch on the dispenser's top gives grated cheese for it too.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > toppings.txt <<'S'
scroll -4168.5
wait 0.3
drag 500 284 640 300 0.5
wait 1
drag 520 284 650 300 0.5
wait 1
drag 509 262 630 300 0.5
wait 1
S
"$TOWN" --headless --data data --enter snackstreet --script toppings.txt --strict --dump played.json || fail "the toppings script"
json played.json '
def walk(l, holder=None):
    for e in l:
        yield e, holder
        yield from walk(e.get("child", []), e)
floor = d["savedLayouts"]["snackstreet"]["25"]["1"]
plate = next(e for e, h in walk(floor) if e["node"] == "S_pizza_plate")
pizza = plate["child"][0]
on = sorted(c["params"]["tag"] for c in pizza.get("child", []))
assert on == [66, 66, 154], on
bowl = [c["params"]["tag"] for e, h in walk(floor) if e["node"] == "S_pizza_bowl" for c in e.get("child", []) if c["node"] == "D_foodRaw"]
assert bowl == [66, 66], bowl
' || fail "two shrimp balls and the cheese go onto the pizza, and the bowl refills"
echo "snackstreet toppings: ok"
