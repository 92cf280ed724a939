# The loft bed's desk of the home's upper floor, through touches: a prop let go on the desk over
# the Newton cradle lies in front of it; one let go over a shut cabinet door falls to the floor,
# never onto what lies inside; a tap on the paper pad makes an origami appear right of the pad,
# clear of it.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

holder() {  # the holder, depth and strip x of the first node of a class
  json "$1" "
def find(n, parent):
    if n['node'] == '$2' and True: return n, parent
    for c in n['children']:
        r = find(c, n)
        if r: return r
p, h = find(d['nodes'], None)
print(h['node'], p['z'], round(p['world'][0]))"
}
origami() {  # the number of origami
  json "$1" '
def count(n): return (n["node"] == "D_origami") + sum(count(c) for c in n["children"])
print(count(d["nodes"]))'
}
cat > desk.txt <<'S'
dragnode D_clock S_newton_pendulum
wait 1.2
dump desk1.json
dragnode D_globe S_cabinet_door@1
wait 1.5
dump desk2.json
S
"$TOWN" --headless --data desk --enter zvhome --params '{"nowIndex":2,"disableNewUserGuide":true}' --script desk.txt \
  --strict || fail "the desk run"
[ "$(holder desk1.json D_clock | cut -d' ' -f1-2)" = "S_kid_bed 30" ] \
  || fail "the clock lies on the desk in front of the cradle: $(holder desk1.json D_clock)"
[ "$(holder desk2.json D_globe | cut -d' ' -f1)" = Strip ] \
  || fail "the globe let go over the shut cabinet door falls to the floor: $(holder desk2.json D_globe)"

cat > pad.txt <<'S'
dump pad0.json
tapnode S_cut_paper
wait 1
dump pad1.json
S
"$TOWN" --headless --data pad --enter zvhome --params '{"nowIndex":2,"disableNewUserGuide":true}' --script pad.txt \
  --strict || fail "the pad run"
[ "$(origami pad1.json)" -eq $(( $(origami pad0.json) + 1 )) ] || fail "a tap on the pad makes one origami"
json pad1.json '
def walk(n, parent=None):
    yield n, parent
    for c in n["children"]: yield from walk(c, n)
pad = next(n for n, _ in walk(d["nodes"]) if n["node"] == "S_cut_paper")
new = [n for n, p in walk(d["nodes"]) if n["node"] == "D_origami" and p and p["node"] == "S_kid_bed"
       and n["z"] == pad["z"] - 1]
assert new, "no new origami beside the pad"
# The pad (80 x 40, turned 45 degrees) reaches 42.4 either side of its middle; the item (40 wide)
# stands right of that.
assert all(n["world"][0] - pad["world"][0] >= 62 for n in new), [(n["world"], pad["world"]) for n in new]
' || fail "the new origami appears right of the pad, clear of it"
echo "zvhome upper desk: ok"
