# What the child lets go at the guitar case and the order basket can be taken again: a coin
# dropped into the open case lies in front of its rim and a finger lifts it out onto the street;
# a sauce bottle let go over the basket's lower part goes into the basket.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > coin.txt <<'S'
scroll -600
wait 1
drag 400 78 400 200 0.5    # the coin beside the case, into the case's slot
wait 1.5
dump in.json
drag 400 193 300 60 0.5    # and out again onto the street
wait 1.5
dump out.json
S
"$TOWN" --headless --data data --enter snackstreet --script coin.txt --strict --dump coin.json || fail "the coin script"
json in.json '
def find(n, par=None):
    if n["node"] == "D_coin" and n["tag"] == 1: yield par, n
    for c in n.get("children", []): yield from find(c, n["node"])
(par, coin), = find(d["nodes"])
assert par == "S_guitar_box" and coin["z"] > 998, (par, coin)
' || fail "the coin lies in the open case, in front of its rim"
json out.json '
def find(n, par=None):
    if n["node"] == "D_coin" and n["tag"] == 1: yield par, n
    for c in n.get("children", []): yield from find(c, n["node"])
(par, coin), = find(d["nodes"])
assert par == "Strip" and coin["visible"], (par, coin)
case = [n for n in d["savedLayouts"]["snackstreet"]["25"]["1"] if n["node"] == "S_guitar_box"][0]
assert not case.get("child"), case
assert d["errors"] == 0
' || fail "a finger takes the coin out of the case"

cat > basket.txt <<'S'
wait 0.5
dragnode D_seasioning@2 S_basket
wait 1.5
S
"$TOWN" --headless --data data2 --enter snackstreet --script basket.txt --strict --dump basket.json || fail "the basket script"
json basket.json '
def find(n, par=None):
    if n["node"] == "D_seasioning" and n["tag"] == 2: yield par
    for c in n.get("children", []): yield from find(c, n["node"])
assert list(find(d["nodes"])) == ["S_basket"], list(find(d["nodes"]))
' || fail "the sauce bottle let go over the basket goes into it"
echo "snackstreet drops: ok"
