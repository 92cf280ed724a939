# The toy cabinet keeps no state: a drawer and a glass leaf opened in one visit start shut at the
# next start, where the layout puts them, with what they hold still inside; a tap opens each
# again and what it holds is lifted out.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# At strip x -1817.6 the top drawer's front lies at screen (401, 473) shut and 60 lower open.
cat > first.txt <<S
scroll -1817.6
wait 0.5
dump start.json
tap 401 473
wait 1
tapnode S_glassdoor@2
wait 1.5
dump first.json
S
cat > next.txt <<S
scroll -1817.6
wait 0.5
dump built.json
tap 401 473
wait 1
tapnode S_glassdoor@2
wait 1.5
dragnode D_toy@8 700 60 0.6
wait 1.2
dragnode D_robot3@1 820 60 0.6
wait 1.2
dump next.json
S
"$TOWN" --headless --data data --enter Nursery --script first.txt --strict || fail "the first run"
"$TOWN" --headless --data data --enter Nursery --script next.txt --strict || fail "the next run"
# `state FILE`: the top drawer's and the second glass leaf's positions in the cabinet.
state() {
  json "$1" "
ds = [n for n, _ in walk(d['nodes']) if n['node'] == 'S_drawer' and n['tag'] == 1]
top = max(ds, key=lambda n: n['z'])
leaf = next(n for n, _ in walk(d['nodes']) if n['node'] == 'S_glassdoor' and n['tag'] == 2)
print('%.1f %.1f %d' % (top['position'][1], leaf['position'][0], leaf['z']))"
}
[ "$(state first.json)" != "$(state start.json)" ] || fail "the taps open the drawer and the leaf: $(state first.json)"
[ "$(state built.json)" = "$(state start.json)" ] || fail "both start shut at the next start: $(state built.json) / $(state start.json)"
for item in "D_toy 8" "D_robot3 1"; do
  [ "$(holder_of next.json $item)" = Strip ] || fail "at the next start $item is lifted out once opened again: $(holder_of next.json $item)"
done
echo "nursery left open: ok"
