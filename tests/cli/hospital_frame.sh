# The hospital opens either floor; the first-run key is written; both tables load; a character
# put into the elevator and carried to floor 2 is found there once, and no longer on floor 1.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter hospital --frames 30 --dump one.json
json one.json '
assert d["mainLayer"]["_nowIndex"] == 1 and d["mainLayer"]["_sceneId"] == 10, d["mainLayer"]
assert d["strip"]["x"] == -1720, d["strip"]
assert d["storage"]["market_hospital_MARKET_FIRSET_ENTER_SCENE10"] == 1, d["storage"].keys()
' || fail "floor 1 at x -1720 with the first-run key"
"$TOWN" --headless --data data --enter hospital --params '{"nowIndex":2}' --frames 30 --dump two.json
json two.json 'assert d["mainLayer"]["_nowIndex"] == 2, d["mainLayer"]' || fail "floor 2"

"$TOWN" --check-layouts > check.txt || true
grep -q "market_hospital: 2/2 tables" check.txt || { cat check.txt >&2; fail "both hospital tables load"; }

# Button, a character dropped into the open cabin, floor 2 in the pop-up (the upper item).
cat > ride.txt <<'S'
tapnode S_elevatorButton
wait 1
dragnode R_child S_elevator 0.5
wait 1
tap 406 480
wait 4
S
"$TOWN" --headless --data ride --enter hospital --script ride.txt --dump ride.json
"$TOWN" --headless --data ride --enter hospital --params '{"nowIndex":2}' --frames 60 --dump up.json
"$TOWN" --headless --data ride --enter hospital --frames 30 --dump down.json
json up.json '
def count(n): return (n["node"] == "R_child" and n["tag"] == 3) + sum(count(c) for c in n["children"])
def find(n):
    if n["node"] == "Strip": return n
    for c in n["children"]:
        r = find(c)
        if r: return r
s = find(d["nodes"])
assert d["mainLayer"]["_nowIndex"] == 2
assert sum(count(c) for c in s["children"] if c["node"] != "FixedNode") == 1, "rider not on floor 2 once"
' || fail "the rider arrives on floor 2 once"
json down.json '
def count(n): return (n["node"] == "R_child" and n["tag"] == 3) + sum(count(c) for c in n["children"])
def find(n):
    if n["node"] == "Strip": return n
    for c in n["children"]:
        r = find(c)
        if r: return r
s = find(d["nodes"])
assert sum(count(c) for c in s["children"] if c["node"] != "FixedNode") == 0, "rider still on floor 1"
' || fail "the rider left floor 1"
echo "hospital frame: ok"
