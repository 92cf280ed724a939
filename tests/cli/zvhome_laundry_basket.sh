# The laundry basket takes a garment only let go with its bottom above its rim, 70 up: the shirt
# let go with its bottom 60 up falls to the floor in front of the basket; the next run on the
# same data finds it there, and let go 90 up it lands in the basket with its bottom at 79.8,
# which a third run finds so.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
PARAMS='{"nowIndex":2,"disableNewUserGuide":true}'

# The basket's foot is at screen y 169.7 at the strip's start; the shirt, held at its middle,
# hangs 45 below the finger, so a finger at y 274.7 lets it go with its bottom 60 up.
echo "dragnode D_clothes@52 480 274.7 0.6
wait 1.5" > low.txt
echo "dump before.json
dragnode D_clothes@52 480 304.7 0.6
wait 1.5" > high.txt
"$TOWN" --headless --data data --enter zvhome --params "$PARAMS" --script low.txt --strict --dump low.json \
  || fail "the first run"
"$TOWN" --headless --data data --enter zvhome --params "$PARAMS" --script high.txt --strict --dump high.json \
  || fail "the second run"
"$TOWN" --headless --data data --enter zvhome --params "$PARAMS" --frames 30 --strict --dump again.json \
  || fail "the third run"

shirt() {  # the shirt's holder, its bottom in the holder's space and the basket's foot (strip)
  json "$1" '
basket = next(n for n, _ in walk(d["nodes"]) if n["node"] == "S_cloth_basket")
shirt, holder = next((n, p) for n, p in walk(d["nodes"]) if n["node"] == "D_clothes" and n["tag"] == 52)
print(holder["node"], round(shirt["position"][1], 1), round(shirt["world"][1], 1), round(basket["world"][1], 1))'
}
for f in low before; do
  read -r holder y wy foot < <(shirt $f.json)
  [ "$holder" = Strip ] && python3 -c "assert $wy < $foot - 19" \
    || fail "let go 60 up, the shirt falls to the floor in front of the basket ($f: $holder at $wy, foot $foot)"
done
for f in high again; do
  read -r holder y wy foot < <(shirt $f.json)
  [ "$holder $y" = "S_cloth_basket 79.8" ] || fail "let go 90 up, the shirt lies in the basket at 79.8 ($f: $holder $y)"
done
json again.json '
floor = d["savedLayouts"]["zvhome"]
def entries(l, holder=None):
    for e in l:
        yield e, holder
        yield from entries(e.get("child", []), e)
found = [h["node"] for lists in floor.values() for l in lists.values() for e, h in entries(l)
         if h and e["node"] == "D_clothes" and e["params"].get("tag") == 52]
assert found == ["S_cloth_basket"], found
' || fail "the shirt is saved in the basket"
echo "zvhome laundry basket: ok"
