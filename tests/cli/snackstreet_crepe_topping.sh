# A fruit slice let go over the crepe on the griddle is a topping: the griddle takes it (the
# crepe is drawn above the griddle's own box), the slice lies on the crepe, drawn over it, and
# rides along when the crepe is lifted off onto the floor. The next run on the same data finds
# the slice on the crepe on the floor and the griddle empty.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# At the strip's x -750.1 the strawberry slices of the fruit rack lie at screen (533.5, 386) and
# the middle of the crepe at (582, 329); the crepe is lifted by its left part, beside the slice.
cat > top.txt <<'S'
scroll -750.1
wait 0.5
drag 533.5 386 582 329 0.6
wait 1.5
dump topped.json
drag 550 330 800 150 0.6
wait 1.5
S
"$TOWN" --headless --data data --enter snackstreet --script top.txt --strict --dump lifted.json || fail "the first run"
"$TOWN" --headless --data data --enter snackstreet --frames 30 --strict --dump again.json || fail "the second run"

json topped.json '
pan = next(n for n, _ in walk(d["nodes"]) if n["node"] == "S_crepes_pan")
on = {c["node"]: c for c in pan["children"] if c["node"].startswith("D_")}
assert set(on) == {"D_foodCrepes", "D_foodFruit"}, list(on)
assert on["D_foodFruit"]["z"] > on["D_foodCrepes"]["z"], (on["D_foodFruit"]["z"], on["D_foodCrepes"]["z"])
' || fail "the slice let go over the crepe lies on it, on the griddle"
for f in lifted again; do
  json $f.json '
def entries(l, holder=None):
    for e in l:
        yield e, holder
        yield from entries(e.get("child", []), e)
floor = list(entries(d["savedLayouts"]["snackstreet"]["25"]["1"]))
pan = next(e for e, h in floor if e["node"] == "S_crepes_pan")
crepes = [(e, h) for e, h in floor if e["node"] == "D_foodCrepes"]
assert len(crepes) == 1 and crepes[0][1] is None, [(h or {}).get("node") for e, h in crepes]
on = [(c["node"], c["params"].get("tag")) for c in crepes[0][0].get("child", [])]
assert on == [("D_foodFruit", 39)], on
assert pan["params"]["hasDought"] is False and not pan.get("child"), pan
' || fail "the slice rides along with the crepe lifted onto the floor ($f)"
done
echo "snackstreet crepe topping: ok"
