# Releases that two holders would hand back and forth end: a tape let go between the two
# laptops of each reading-room front desk of the high school lands once, on the floor in front
# of its desk (the desk drops what it refuses); a character let go over the hospital's
# register ends normally, saved once, out of the register and desk pair that handed it round.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

tapes='
def walk(l, parent):
    for e in l:
        yield e, parent
        yield from walk(e.get("child", []), e["node"])
'
for desk in "321 3019.5" "890 3588.1"; do
  set -- $desk
  cat > laptops.txt <<S
scroll -2700
wait 0.3
drag 542.6 516 $1 200 0.5
wait 1.5
S
  set +e
  "$TOWN" --headless --data "laptops$1" --enter seniorhighschool --script laptops.txt --dump "laptops$1.json" 2> laptops.err
  rc=$?
  set -e
  [ $rc -eq 0 ] || { tail -5 laptops.err >&2; fail "release between the laptops of the desk at $2 ended with $rc"; }
  json "laptops$1.json" "
$tapes
assert d['errors'] == 0, d['errors']
assert not [l for l in d['log'] if l.startswith('[PLACE]')], 'the laptops needed the guard'
layout = d['savedLayouts']['seniorhighschool']['61']['1']
tape = [(e, p) for e, p in walk(layout, 'strip') if e['node'] == 'D_tape' and e['params'].get('tag') == 4]
assert len(tape) == 1, tape
e, parent = tape[0]
x, y = e['params']['position']
# On the floor in front of the desk (the desk stands at x $2 and y 38.3, 300 units wide).
assert parent == 'strip' and $2 <= x <= $2 + 300 and y < 38.3, (parent, x, y)
" || fail "the tape let go at x $1 landed once on the floor in front of its desk"
done

"$TOWN" --headless --data hospital --enter hospital --frames 2 --dump before.json 2> /dev/null
cat > hospital.txt <<'S'
scroll -200
wait 0.3
drag 420 195 740 320 0.5
wait 1.5
S
set +e
"$TOWN" --headless --data hospital --enter hospital --script hospital.txt --dump hospital.json 2> hospital.err
rc=$?
set -e
[ $rc -eq 0 ] || { tail -5 hospital.err >&2; fail "release over the register ended with $rc"; }
json hospital.json "
$tapes
assert d['errors'] == 0, d['errors']
layout = d['savedLayouts']['hospital']['10']['1']
adults = [p for e, p in walk(layout, 'strip') if e['node'] == 'R_adult']
before = json.load(open('before.json'))['savedLayouts']['hospital']['10']['1']
assert len(adults) == len([p for e, p in walk(before, 'strip') if e['node'] == 'R_adult']), adults
assert 'S_register' not in adults, adults
" || fail "the character let go over the register ends once, out of the register"
echo "host release loops: ok"
