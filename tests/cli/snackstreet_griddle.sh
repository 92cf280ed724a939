# The crepe griddle takes what is let go over its left part, below the fruit rack: with its crepe
# lifted off, batter from the pot makes a new crepe there and a kiwi slice from the rack lies on
# it as a topping. A second run on the same data finds both on the griddle; the crepe lifted onto
# the box rack carries the slice into its box, and new batter makes the next crepe.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# At the strip's x -1000 the griddle's left part (griddle x 20 to 45, 35 above its foot) lies at
# screen (275 to 300, 293); the pot at (295, 228), the crepe at (332, 328), the kiwi slices of the
# rack's lower shelf from (327, 374), the box rack at (185, 320).
cat > first.txt <<'S'
wait 1
scroll -1000
wait 1
drag 332 328 700 100 0.5     # the crepe off the griddle, onto the floor
wait 1.5
drag 295 228 295 293 0.5     # batter from the pot
wait 1.5
drag 327 374 280 299 0.5     # a kiwi slice from the rack
wait 1.5
S
cat > second.txt <<'S'
wait 1
scroll -1000
wait 1
drag 332 328 185 320 0.5     # the crepe onto the box rack
wait 1.5
drag 295 228 275 293 0.5     # batter again
wait 1.5
S
"$TOWN" --headless --data data --enter snackstreet --script first.txt --strict --dump first.json || fail "the first run"
"$TOWN" --headless --data data --enter snackstreet --frames 30 --strict --dump again.json || fail "the visit again"
"$TOWN" --headless --data data --enter snackstreet --script second.txt --strict --dump second.json || fail "the second run"

check() {
  json "$1" "
assert d['errors'] == 0, d['errors']
def walk(l, parent=None):
    for e in l:
        yield e, parent
        yield from walk(e.get('child', []), e)
entries = list(walk(d['savedLayouts']['snackstreet']['25']['1']))
pan = next(e for e, p in entries if e['node'] == 'S_crepes_pan')
on_pan = sorted((c['node'], c['params'].get('tag')) for c in pan.get('child', []))
rack = next(e for e, p in entries if e['node'] == 'S_fruit_rack')
on_rack = sorted(c['params'].get('tag') for c in rack.get('child', []))
boxes = [e for e, p in entries if e['node'] == 'D_crepes_box']
$2"
}
for f in first.json again.json; do
  check $f '
assert pan["params"]["hasDought"] is True, pan["params"]
assert on_pan == [("D_foodCrepes", None), ("D_foodFruit", 20)], on_pan
assert on_rack == [8] * 3 + [20] * 2 + [39] * 6 + [40] * 8, on_rack
' || fail "batter and the kiwi slice let go over the griddle's left part lie on the griddle ($f)"
done
check second.json '
assert pan["params"]["hasDought"] is True and on_pan == [("D_foodCrepes", None)], (pan["params"], on_pan)
assert len(boxes) == 1, boxes
crepe = boxes[0]["child"][0]
assert crepe["node"] == "D_foodCrepes" and [(c["node"], c["params"]["tag"]) for c in crepe.get("child", [])] == [("D_foodFruit", 20)], crepe
' || fail "the crepe carries its topping into a box and new batter makes the next crepe"
echo "snackstreet griddle: ok"
