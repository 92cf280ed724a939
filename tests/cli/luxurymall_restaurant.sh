# The robot restaurant on the mall's third floor: a tap on the centre card of a table's menu is
# heard (the check mark), the chef cooks and, once a belt slot has taken the dish, ends his
# cooking; the next run finds the belt running and its slots moved on from their table points.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > order.txt <<'SCRIPT'
scroll -3600
wait 1
tapnode S_restaurant_order
wait 40
SCRIPT
"$TOWN" --headless --data data --enter luxurymall --params '{"nowIndex":3}' --script order.txt --dump order.json
json order.json "
starts = [(r['time'], r['id']) for r in d['sounds']['records'] if r['op'] == 'start']
def first(i):
    return next((t for t, s in starts if s == i), None)
tick, cook, end = first('sfx26111014'), first('sfx26152015'), first('sfx26118060')
assert tick is not None and cook is not None and end is not None, starts
assert tick < cook < end and end - tick < 40, (tick, cook, end)
assert not d['errors'], d['errors']
" || fail "the order is heard, cooked and taken by a slot"

"$TOWN" --headless --data data --enter luxurymall --params '{"nowIndex":3}' --frames 10 --dump again.json
json again.json "
lst = d['savedLayouts']['luxurymall']['45']['3']
belt = next(e for e in lst if e['node'] == 'S_conveyor_belt')
assert belt['params']['status'] == 3, belt['params']
table = {1: (58, 266), 2: (62, 203), 3: (70, 140), 4: (150, 104), 5: (243, 104), 6: (338, 104),
         7: (432, 104), 8: (521, 120), 9: (537, 186), 10: (532, 249), 11: (527, 311)}
slots = [s['params'] for s in belt['child'] if s['node'] == 'S_conveyor_empty']
assert len(slots) == 11
moved = [s for s in slots if tuple(round(v) for v in s['position']) != table[s['tag']]]
assert len(moved) == 11, slots
" || fail "the belt saved running with every slot moved on"
echo "luxurymall restaurant: ok"
