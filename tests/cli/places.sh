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

# Every table of every package is checked; the fixture ships one unknown class on purpose.
set +e
"$TOWN" --check-layouts > check.txt; rc=$?
set -e
[ $rc -eq 1 ] || fail "--check-layouts must fail on an unknown class"
grep -q "market_fixture" check.txt || fail "report names the package"
grep -q "S_unknownThing" check.txt || fail "report names the unknown class"
# Apart from the fixture, every package's tables are whole and every class is known.
python3 - check.txt <<'PY' || fail "a shipped package has a missing table or an unknown class"
import re, sys
current, bad = None, []
for line in open(sys.argv[1]):
    m = re.match(r"(market_\w+): .*, (\d+) unknown", line)
    if m:
        current = m.group(1)
        if current != "market_fixture" and m.group(2) != "0": bad.append(line.strip())
    elif line.startswith("  ") and current != "market_fixture":
        bad.append(current + line.rstrip())
if bad: print("\n".join(bad)); sys.exit(1)
PY
echo "places: ok"
