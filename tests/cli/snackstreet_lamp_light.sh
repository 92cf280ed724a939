# The pizza lamp answers over the light it sheds, but the light yields to what stands in it: a
# finger on the pizza box under the light lifts the box and leaves the lamp lit.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > light.txt <<'S'
wait 1
dragnode D_pizza_box 600 60 0.5
wait 1.5
S
"$TOWN" --headless --data data --enter snackstreet --script light.txt --strict --dump lifted.json || fail "the lift"
json lifted.json '
assert d["errors"] == 0, d["errors"]
def walk(n, parent=None):
    yield n, parent
    for c in n.get("children", []): yield from walk(c, n)
boxes = [p.get("node") for n, p in walk(d["nodes"]) if n.get("node") == "D_pizza_box"]
assert "Strip" in boxes, boxes
lst = d["savedLayouts"]["snackstreet"]["25"]["1"]
def entries(l):
    for e in l:
        yield e
        yield from entries(e.get("child", []))
tags = [e["params"].get("openTag", 1) for e in entries(lst) if e["node"] == "S_pizza_lamp"]
assert tags == [1], tags
' || fail "a finger on the pizza box under the light lifts the box and leaves the lamp lit"
echo "snackstreet lamp light: ok"
