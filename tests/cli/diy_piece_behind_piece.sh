# A piece from the design bar set behind another takes nothing that would rest behind the one in
# front (a sitter's middle or head, a prop's middle under it), and a seat sets a second sitter
# beside the first. The luxury home's floor 2 furnished as
# a child does it: the second sofa let go just in front of the first, over most of its seat. A
# child and an adult from the role bar let go over the front sofa sit on it side by side; a baby
# let go there next (the front sofa is full) rests on the floor in front, not on the sofa behind,
# whose seat the front one covers. Each is taken again by a finger, in the visit and at the next
# start; the drop sweep of that state finds everything let go over a fixture where a finger takes
# it, and the pieces stand where they were set.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
P='{"nowIndex":2}'
cat > furnish.txt <<'X'
wait 1.5
tap 964 618
wait 0.6
drag 60 65 150 140 0.6
wait 1
drag 180 65 330 400 0.6
wait 1
drag 300 65 520 250 0.6
wait 1
drag 420 65 700 40 0.6
wait 1
drag 540 65 880 180 0.6
wait 1
drag 520 270 560 60 0.6
wait 1
drag 150 160 250 450 0.6
wait 1
tap 964 618
wait 1
X
"$TOWN" --headless --data data-lux --enter diyluxuryhome --params "$P" --script furnish.txt --strict --dump furnished.json \
  || fail "furnishing floor 2"
# The sofa let go at (250, 450) stands at (247, 231), in front of the one let go at (330, 400).
json furnished.json '
strip = next(n for n, _ in walk(d["nodes"]) if n["node"] == "Strip")
sofas = {c["tag"]: (round(c["world"][0]), round(c["world"][1]), c["z"]) for c in strip["children"] if c["node"] == "S_sofa"}
assert d["strip"]["x"] == 0 and sofas[19][:2] == (247, 231) and sofas[26][:2] == (330, 243), sofas
assert sofas[19][2] > sofas[26][2], sofas
' || fail "sofa 19 stands in front of sofa 26"

let_go_and_take diyluxuryhome "$P" lux <<'C'
tap 60 60
0 R_child@2 247 326
0 R_adult@2 247 326
0 R_baby@2 247 326
C
json letgo.json '
strip = next(n for n, _ in walk(d["nodes"]) if n["node"] == "Strip")
at = {}
for n, p in walk(strip):
    if n["node"] in ("R_child", "R_adult", "R_baby") and n["tag"] == 2:
        at[n["node"]] = (p["node"], p["tag"], round(n["world"][0]))
assert at["R_child"][:2] == ("S_sofa", 19) and at["R_adult"][:2] == ("S_sofa", 19), at
assert abs(at["R_child"][2] - at["R_adult"][2]) > 60, ("side by side", at)
assert at["R_baby"][0] == "Strip", ("the baby rests on the floor", at)
' || fail "the child and the adult sit side by side on the front sofa, the baby on the floor"

"$TOWN" --headless --data data-lux --enter diyluxuryhome --params "$P" --check-drops > drops.jsonl ||
  { grep -E '"allowed": ?false' drops.jsonl | head -5 >&2; fail "what is let go over the sofas rests where a finger takes it"; }
python3 - furnished.json take.json <<'PY' || fail "every piece stands where it was set at the next start"
import json, sys
def pieces(f):
    lay = json.load(open(f))["savedLayouts"]["diyluxuryhome"]
    return sorted((e["node"], json.dumps(e["params"].get("position"))) for v in lay.values() for e in v["2"]
                  if e["params"].get("isDiyroom"))
a, b = pieces(sys.argv[1]), pieces(sys.argv[2])
assert a == b, (a, b)
PY
echo "diy piece behind piece: ok"
