# The loft bed of the home's upper floor lays a prop let go on its deck on the bedclothes, as
# its pillow lies at the start: the pillow lifted and let go where it lay is lifted again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

pillow() {  # the pillow's holder, world y and depth
  json "$1" '
def find(n, parent):
    if n["node"] == "D_pillow" and n["tag"] == 7: return n, parent
    for c in n["children"]:
        r = find(c, n)
        if r: return r
p, h = find(d["nodes"], None)
print(h["node"], round(p["world"][1]), p["z"])'
}
# At strip x -3786.3 the pillow (370, 250 of the bed) shows over (462 to 562, 460 to 510).
cat > bed.txt <<'S'
scroll -3786.3
wait 0.3
drag 512 485 520 485 0.3
wait 1
dump bed1.json
drag 520 485 520 300 0.5
wait 1
dump bed2.json
S
"$TOWN" --headless --data bed --enter zvhome --params '{"nowIndex":2,"disableNewUserGuide":true}' --script bed.txt \
  --strict || fail "the bed run"
[ "$(pillow bed1.json)" = "S_kid_bed 460 8" ] || fail "let go where it lay, the pillow lies on the bedclothes: $(pillow bed1.json)"
[ "$(pillow bed2.json | cut -d' ' -f1)" = Strip ] || fail "the pillow is lifted off the bed again: $(pillow bed2.json)"
echo "zvhome upper bed: ok"
