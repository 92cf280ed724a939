# The garden plays: the fountain tapped twice runs in its second form, a carrot picked off the
# radish tree is put on a lawn and grows again, and the dog house shuts its flap; the next run
# finds all of it in the saved layout. The tree has no tap of its own: a tap over its trunk
# rustles the bush standing behind it.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > garden.txt <<'S'
wait 1
tapnode S_fountain
wait 1
tapnode S_fountain
wait 1
dragnode D_normal@27 S_lawn@1 0.5
wait 5
scroll -800
tap 518 405
wait 1
S
"$TOWN" --headless --data data --enter Petshop --script garden.txt --strict --dump play.json
json play.json 'assert d["errors"] == 0, d["errors"]' || fail "the garden play raised an error"

"$TOWN" --headless --data data --enter Petshop --frames 30 --dump again.json
json again.json '
lst = d["savedLayouts"]["petshop"]["23"]["1"]
def walk(l, parent=None):
    for e in l:
        yield e, parent
        yield from walk(e.get("child", []), e)
entries = list(walk(lst))
fountain = next(e for e, p in entries if e["node"] == "S_fountain")
house = next(e for e, p in entries if e["node"] == "S_doghouse")
assert fountain["params"]["status"] == 2, fountain["params"]
assert house["params"]["status"] == 2, house["params"]
carrots = [(e, p) for e, p in entries if e["node"] == "D_normal" and e["params"].get("tag") == 27]
assert len(carrots) == 3, [c[0]["params"] for c in carrots]
lines = [e for e, p in entries if e["node"] == "S_line"]
assert all(sum(1 for c in l.get("child", []) if c["node"] == "D_normal") == 1 for l in lines), lines
assert any(p and p["node"] == "S_lawn" for e, p in carrots), [p and p["node"] for e, p in carrots]
assert d["errors"] == 0
' || fail "the next run finds the fountain, the dog house and the carrots"
cat > trunk.txt <<'S'
wait 1
tap 440 345
wait 0.5
S
"$TOWN" --headless --data data-trunk --enter Petshop --script trunk.txt --strict --dump trunk.json
json trunk.json '
ids = [r["id"] for r in d["sounds"]["records"]]
assert any(i in ("sfx26109034", "sfx26109035", "sfx26109036") for i in ids), ids
assert d["errors"] == 0
' || fail "a tap over the tree's trunk rustles the bush behind it"
echo "petshop garden: ok"
