# A hanger the layout gives a garment is full: a garment let go over it is not hung there as a
# second one. Let go over its neighbour, it goes back onto its own free hanger beside; let go over
# a full hanger far from any free one, it falls to the floor.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > hang.txt <<'S'
wait 1
dragnode D_clothes@439 S_hanger#2 0.5
wait 1.5
dump over_full.json
dragnode D_clothes@439 S_hanger#4 0.5
wait 1.5
S
"$TOWN" --headless --data data --enter couture --script hang.txt --strict --dump back.json || fail "the hanging"

find='
assert d["errors"] == 0, d["errors"]
def on_hanger(x):
    hs = [n for n, _ in walk(d["nodes"]) if n.get("node") == "S_hanger" and abs(n["position"][0] - x) < 1]
    assert len(hs) == 1, hs
    return sorted(c["tag"] for c in hs[0]["children"] if c.get("node") == "D_clothes")
def parent_of(tag):
    ps = [p.get("node") for n, p in walk(d["nodes"]) if n.get("node") == "D_clothes" and n.get("tag") == tag]
    assert len(ps) == 1, ps
    return ps[0]
'
json over_full.json "$find
assert on_hanger(1225) == [726], on_hanger(1225)
assert on_hanger(1140) == [439], on_hanger(1140)
" || fail "a garment let go over its full neighbour goes back onto its own free hanger"
json back.json "$find
assert on_hanger(1395) == [250], on_hanger(1395)
assert on_hanger(1140) == [], on_hanger(1140)
assert parent_of(439) == 'Strip', parent_of(439)
" || fail "a garment let go over a full hanger far from a free one falls to the floor"
echo "couture hanger: ok"
