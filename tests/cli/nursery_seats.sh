# The small baby car takes standing babies only: the play room's movable baby chair (with its
# baby), lifted and let go where it stands over the car, comes to rest on the floor with its
# baby, and neither run of one data folder finds it in the car, whose own baby stays in it.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > chair.txt <<'S'
wait 0.5
scroll -2518.2
wait 0.5
drag 470 230 470 232 0.5
wait 2
S
"$TOWN" --headless --data data --enter Nursery --script chair.txt --dump chair1.json
"$TOWN" --headless --data data --enter Nursery --frames 10 --dump chair2.json
for run in 1 2; do
  json chair$run.json "
lst = d['savedLayouts']['nursery']['12']['1']
def walk(l, path):
    for e in l:
        yield e, path
        yield from walk(e.get('child', []), path + [e])
chairs = [(e, p) for e, p in walk(lst, []) if e['node'] == 'D_movechair' and e['params'].get('tag') == 6]
assert len(chairs) == 2, len(chairs)
for e, p in chairs:
    assert not p, ('the chair is in', [x['node'] for x in p])
moved = [e for e, p in chairs if e['params']['position'] != [3213.7, 101.4]]
assert len(moved) == 1, [e['params']['position'] for e, p in chairs]
assert [c['node'] for c in moved[0].get('child', [])] == ['R_baby'], moved[0].get('child')
car = next(e for e, p in walk(lst, []) if e['node'] == 'D_babycar' and e['params'].get('tag') == 2)
assert [c['node'] for c in car.get('child', [])] == ['R_baby'], [c['node'] for c in car.get('child', [])]
assert not d['errors'], d['errors']
" || fail "the chair let go over the small car rests on the floor with its baby (run $run)"
done
echo "nursery seats: ok"
