# A place is entered, a prop dragged onto a holder, and the next run finds it there; a character
# taken to the other floor arrives there once.
source "$(dirname "$0")/lib.sh"
export TOWN_FIXTURES=1
cd "$WORK"

printf 'dragnode D_cup S_fixShelf 0.5\nwait 0.5\n' > drag.txt
"$TOWN" --headless --data data --enter fixture --script drag.txt --dump run1.json
"$TOWN" --headless --data data --enter fixture --frames 10 --dump run2.json
json run2.json '
def find(n, name):
    if n["node"] == name: yield n
    for c in n["children"]: yield from find(c, name)
shelf = next(find(d["nodes"], "S_fixShelf"))
assert any(c["node"] == "D_cup" for c in shelf["children"]), "cup not on the shelf"
' || fail "prop kept on its holder across runs"

printf 'dragnode R_child S_fixSeat 0.5\nwait 0.5\ntapnode S_fixSeat\nwait 2\n' > floor.txt
"$TOWN" --headless --data data2 --enter fixture --script floor.txt --dump f1.json
"$TOWN" --headless --data data2 --enter fixture --params '{"nowIndex":2}' --frames 10 --dump f2.json
"$TOWN" --headless --data data2 --enter fixture --params '{"nowIndex":1}' --frames 10 --dump f3.json
json f2.json '
def count(n, name): return 0 if n["node"] == "FixedNode" else (n["node"] == name) + sum(count(c, name) for c in n["children"])
def find(n, name):
    if n["node"] == name: yield n
    for c in n["children"]: yield from find(c, name)
assert d["mainLayer"]["_nowIndex"] == 2
assert count(d["nodes"], "R_child") == 1, "character built more than once"
seat = next(find(d["nodes"], "S_fixSeat"))
assert any(c["node"] == "R_child" for c in seat["children"]), "character not in its seat"
' || fail "character arrives on the other floor in its holder"
json f3.json '
def count(n, name): return 0 if n["node"] == "FixedNode" else (n["node"] == name) + sum(count(c, name) for c in n["children"])
assert count(d["nodes"], "R_child") == 0, "character still on the floor it left"
' || fail "character left the floor it came from"

# Packages whose pictures are still being sized: their pictures without a size are shown but do
# not fail the check. Take a package out once the check finds none.
SIZES_PENDING=zvhome,nursery,dormitory,bakery,christmashouse,petshop,snackstreet,supermarket,luxurymall,\
seniorhighschool,diyroom,diyhouse,diyroom02

# Every table of every package is checked and every floor built; the fixture ships one unknown
# class and one picture without a size on purpose.
set +e
"$TOWN" --check-layouts --sizes-pending "$SIZES_PENDING" > check.txt; rc=$?
set -e
[ $rc -eq 1 ] || fail "--check-layouts must fail on an unknown class"
awk '/^(market_|host)/ {f = ($1 == "market_fixture:")} f' check.txt > fixture.txt
grep -q "S_unknownThing" fixture.txt || fail "report names the unknown class"
grep -qE "^  fixture floor 1: picture fixture/unsized\.png has no size$" fixture.txt \
  || { cat fixture.txt >&2; fail "report names the fixture's picture without a size"; }
# Each picture without a size of a package not pending counts as a fault, like the unknown class.
unsized=$(sed -n 's/^market_fixture: .* \([0-9]*\) pictures without a size$/\1/p' check.txt)
grep -qx "check-layouts: FAILED ($((unsized + 1)) faults)" check.txt \
  || { tail -1 check.txt >&2; fail "the fixture's faults: its unknown class and $unsized pictures"; }
# Apart from the fixture, every package's tables are whole, every class is known and every
# picture its places show has a size (or the package is still being sized).
python3 - check.txt <<'PY' || fail "a shipped package has a missing table, an unknown class or a picture without a size"
import re, sys
current, bad = None, []
for line in open(sys.argv[1]):
    m = re.match(r"(market_\w+|host): ", line)
    if m:
        current = m.group(1)
        u = re.search(r", (\d+) unknown", line)
        if current != "market_fixture" and u and u.group(1) != "0": bad.append(line.strip())
    elif line.startswith("  ") and current != "market_fixture" and not line.rstrip().endswith("(pending)"):
        bad.append(current + line.rstrip())
if bad: print("\n".join(bad)); sys.exit(1)
PY
echo "places: ok"
