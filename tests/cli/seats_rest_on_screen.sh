# A character let go where it shows on the screen is seated by a seat or bed only where it shows
# on the screen as the strip stands and a finger on its body takes it; else the holder lets it go
# and it falls in view. Each case takes the role bar's first character out onto the floor, lets
# it go (near the screen's side, where the seat's point lies off the screen or behind the bed's
# quilt; or where the seat shows), and a finger at its middle takes it again, in the visit and
# at the next start (each case in fresh folders).
source "$(dirname "$0")/lib.sh"
cd "$WORK"

n=0
# `seat_case SCENE PARAMS SCROLL X Y HOLDER seated|falls`
seat_case() {
  local scene="$1" params="$2" scroll="$3" x="$4" y="$5" holder="$6" want="$7" sel
  n=$((n + 1))
  printf 'wait 1\nscroll %s\nwait 0.5\ntap 60 60\nwait 1.2\ndump bar.json\n' "$scroll" > bar.txt
  "$TOWN" --headless --data "bar-$n" --enter "$scene" --params "$params" --script bar.txt > /dev/null ||
    fail "$scene: opening the role bar"
  sel=$(json bar.json '
def inbar(n, b=False):
    yield n, b
    for c in n["children"]: yield from inbar(c, b or n["node"] == "RoleBar")
r = next(n for n, b in inbar(d["nodes"]) if b and n["type"] == "RoleNode" and n["visible"])
print(r["node"] + "@" + str(r["tag"]))')
  # Out of the bar onto the open floor, the bar shut, then let go.
  printf 'wait 1\nscroll %s\nwait 0.5\ntap 60 60\nwait 1.2\ndragnode %s 512 230 0.5\nwait 1\ntap 60 60\nwait 1.2\ndragnode %s %s %s 0.5\nwait 2\ndump letgo.json\n' \
    "$scroll" "$sel" "$sel" "$x" "$y" > letgo.txt
  { cat letgo.txt; printf 'dragnode %s 512 420 0.5\nwait 1\ndump visit.json\n' "$sel"; } > visit.txt
  printf 'wait 1\nscroll %s\nwait 0.5\ndragnode %s 512 420 0.5\nwait 1\ndump take.json\n' "$scroll" "$sel" > take.txt
  "$TOWN" --headless --data "visit-$n" --enter "$scene" --params "$params" --script visit.txt --strict > /dev/null ||
    fail "$scene $scroll ($x, $y): letting $sel go and taking it again in the visit"
  "$TOWN" --headless --data "next-$n" --enter "$scene" --params "$params" --script letgo.txt --strict > /dev/null ||
    fail "$scene $scroll ($x, $y): letting $sel go"
  "$TOWN" --headless --data "next-$n" --enter "$scene" --params "$params" --script take.txt --strict > /dev/null ||
    fail "$scene $scroll ($x, $y): taking $sel again at the next start"
  python3 - letgo.json visit.json take.json "$sel" "$holder" "$want" <<'PY' || fail "$scene $scroll ($x, $y): $sel let go near $holder"
import json, sys
def walk(n, p=None):
    yield n, p
    for c in n.get("children", []): yield from walk(c, n)
letgo, visit, take = (json.load(open(f)) for f in sys.argv[1:4])
sel, holder, want = sys.argv[4:7]
cls, tag = sel.split("@")
def found(d):
    hits = [(n, p) for n, p in walk(d["nodes"]) if n["node"] == cls and n.get("tag") == int(tag)]
    assert len(hits) == 1, (sel, "matches", len(hits))
    return hits[0]
n, p = found(letgo)
x, y = n["world"]
assert 0 <= x <= 1024 and 0 <= y <= 768, (sel, "rests off the screen at", n["world"], "in", p["node"])
if want == "seated":
    assert p["node"] == holder, (sel, "is not seated in", holder, "but in", p["node"])
else:
    assert p["node"] != holder, (sel, "is seated in", holder, "at", n["world"])
    assert n["rotation"] == 0 and n["status"] == 1, (sel, "fell but kept its pose", n["status"], n["rotation"])
for d, when in ((visit, "in the visit"), (take, "at the next start")):
    m, q = found(d)
    assert (q["node"], m["world"]) != (p["node"], n["world"]), (sel, "not taken", when, "where it rests", n["world"])
PY
}

# The villa's stage seats a dancer at its right end, off the screen's left side here.
seat_case diyvilla '{"nowIndex":2}' -1016 10 758 S_stage falls
seat_case diyvilla '{"nowIndex":2}' -1016 60 665 S_stage falls
seat_case diyvilla '{"nowIndex":2}' -600 300 300 S_stage seated
# The home's loft bed: at the screen's side only the quilt over the sleeper's place shows.
seat_case zvhome '{"nowIndex":2,"disableNewUserGuide":true}' -4018 128 384 S_kid_bed falls
seat_case zvhome '{"nowIndex":2,"disableNewUserGuide":true}' -3900 250 450 S_kid_bed seated
# Beds and seats of other places whose point lies beyond the screen's side.
seat_case dormitory '{"nowIndex":1}' -3072 964 665 S_bed falls
seat_case luxurymall '{"nowIndex":3}' -3080 1014 758 S_long_chair falls
seat_case hospital '{"nowIndex":2}' -4096 964 111 S_ct_bed falls
# The mall's light grid shows what it holds on the strip; at the screen's corner it would stand it
# below the screen's bottom edge, under the role bar's button.
seat_case luxurymall '{"nowIndex":3}' -4562 10 10 S_lightgrid falls
echo "seats rest on the screen: ok"
