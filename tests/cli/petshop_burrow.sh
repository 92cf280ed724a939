# A pet out of a burrow comes to rest on the floor where it lands: the cat let go into the
# garden's left burrow pops out of the right one and stands on the floor beside it, taken by no
# holder there (the ladder, the cat tree's houses); the next run on the same data finds it there.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'wait 0.5\nscroll -400\nwait 0.5\ndrag 895.9 41.5 244 150 0.6\nwait 4\n' > trip.txt
"$TOWN" --headless --data data --enter Petshop --script trip.txt --dump trip1.json
"$TOWN" --headless --data data --enter Petshop --frames 10 --dump trip2.json
for run in 1 2; do
  json trip$run.json "
lst = d['savedLayouts']['petshop']['23']['1']
cats = [e for e in lst if e['node'] == 'D_cat' and e['params'].get('tag') == 2]
assert len(cats) == 1, 'the cat is not on the strip'
x, y = cats[0]['params']['position']
# The right burrow stands at x 1402.2 (200 wide); the cat comes out 150 to its right.
assert 1402 < x < 1800 and x != 1295.9, (x, y)
def walk(l):
    for e in l:
        yield e
        yield from walk(e.get('child', []))
assert sum(1 for e in walk(lst) if e['node'] == 'D_cat' and e['params'].get('tag') == 2) == 1
assert not d['errors'], d['errors']
" || fail "the cat out of the burrow rests on the floor (run $run)"
done
echo "petshop burrow: ok"
