# The home's ground-floor family, each lifted and let go where it stands, stays there: each
# starts on the floor, clear of the chairs, so a let-go neither drops it nor seats it.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > family.txt <<'S'
wait 1
dragnode R_zvMother R_zvMother 0.3
wait 1.5
dragnode R_zvFather R_zvFather 0.3
wait 1.5
dragnode R_zv R_zv 0.3
wait 1.5
S
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":1,"disableNewUserGuide":true}' \
  --script family.txt --strict --dump play.json
json play.json '
def walk(l, parent=None):
    for e in l:
        yield e, parent
        yield from walk(e.get("child", []), e)
entries = list(walk(d["savedLayouts"]["zvhome"]["11"]["1"]))
start = {"R_zvMother": (1690, 38), "R_zvFather": (4400, 193), "R_zv": (2120, 40)}
for name, (x, y) in start.items():
    found = [(e, p) for e, p in entries if e["node"] == name]
    assert len(found) == 1, (name, len(found))
    e, p = found[0]
    assert p is None, (name, p and p["node"])
    px, py = e["params"]["position"]
    assert abs(px - x) <= 12 and abs(py - y) <= 12, (name, px, py)
assert d["errors"] == 0, d["errors"]
' || fail "a family member let go where it stood moved away"
echo "zvhome characters: ok"
