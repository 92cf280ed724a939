# The pet villa (y 164.1) stands behind what stands in front of it in the garden: the cat on
# the ladder is put on a higher rung, the hutch's rabbit put back into the hutch and a tap on
# the fountain's top starts the fountain, each by a finger where the villa's box covers them.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > garden.txt <<'S'
wait 0.5
drag 840.8 350 840.8 411.5 0.4
wait 1
drag 659.6 250 665 250 0.3
wait 1
scroll -300
wait 0.5
tap 792 175
wait 1
S
"$TOWN" --headless --data garden --enter Petshop --script garden.txt --dump garden.json 2> garden.err
json garden.json '
def walk(n, parent):
    yield n, parent
    for c in n.get("children", []): yield from walk(c, n)
nodes = list(walk(d["nodes"], None))
def one(name, tag):
    found = [(n, p) for n, p in nodes if n.get("node") == name and n.get("tag") == tag]
    assert len(found) == 1, (name, tag, len(found))
    return found[0]
assert d["errors"] == 0, d["errors"]
villa, _ = one("S_pethouse", 1)
for name, tag in (("S_ladder", 1), ("S_rabbithouse", 1), ("S_fountain", 1)):
    assert one(name, tag)[0]["z"] > villa["z"], (name, one(name, tag)[0]["z"], villa["z"])
cat, holder = one("D_cat", 5)
assert holder["node"] == "S_ladder", holder["node"]
assert abs(cat["position"][0] - 70.2) < 0.5 and abs(cat["position"][1] - 237.4) < 0.5, cat["position"]
rabbit, holder = one("D_rabbit1", 3)
assert holder["node"] == "S_rabbithouse", holder["node"]
fountain, _ = one("S_fountain", 1)
assert fountain["status"] == 1, fountain["status"]
taps = [r for r in d["sounds"]["records"] if r["id"] == "sfx26129013" and r["op"] == "start"]
assert len(taps) == 1, taps
layout = d["savedLayouts"]["petshop"]["23"]["1"]
def entries(l, parent):
    for e in l:
        yield e, parent
        yield from entries(e.get("child", []), e["node"])
held = [p for e, p in entries(layout, "strip") if e["node"] == "D_cat" and e["params"].get("tag") == 5]
assert held == ["S_ladder"], held
' || fail "the ladder, the hutch and the fountain top answer in front of the villa"
echo "petshop depth: ok"
