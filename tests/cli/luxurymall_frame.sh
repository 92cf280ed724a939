# The mall opens on each of its floors with its layout saved and its defaults stored; a
# character brought from the role bar into the open elevator rides to floor 2, and the next run
# finds it there and no longer on floor 1.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

count='count = lambda l: sum(1 + count(e.get("child", [])) for e in l)'
"$TOWN" --headless --data data --enter luxurymall --frames 30 --dump f1.json
json f1.json "
$count
m = d['mainLayer']
assert m['_nowIndex'] == 1 and m['_sceneId'] == 45 and m['class'] == 'Main', m
lst = d['savedLayouts']['luxurymall']['45']['1']
assert len(lst) == 45 and count(lst) == 146, (len(lst), count(lst))
st = d['storage']
assert st['market_luxurymall_MARKET_FIRSET_ENTER_SCENE45'] == 1, st.keys()
assert st['market_luxurymall_LUXURYMALL_PHOTO_NUM'] == 1, st.keys()
" || fail "floor 1 with its 146 entries and both defaults"
for f in 2 3; do
  "$TOWN" --headless --data data --enter luxurymall --params "{\"nowIndex\":$f}" --frames 30 --dump f$f.json
done
json f2.json "
$count
lst = d['savedLayouts']['luxurymall']['45']['2']
assert d['mainLayer']['_nowIndex'] == 2 and len(lst) == 61 and count(lst) == 189, (len(lst), count(lst))
" || fail "floor 2 with its 189 entries"
json f3.json "
$count
lst = d['savedLayouts']['luxurymall']['45']['3']
assert d['mainLayer']['_nowIndex'] == 3 and len(lst) == 71 and count(lst) == 188, (len(lst), count(lst))
" || fail "floor 3 with its 188 entries"

# The ride: the doors opened by a tap on a leaf, the own character from the role bar into the
# cabin (the panel opens at the end of the drag), floor 2 chosen on the panel.
cat > ride.txt <<'SCRIPT'
scroll -1700
wait 0.5
tapnode S_elevator_door
wait 1
tap 60 60              # the role bar
wait 1
dragnode R_child S_elevator 0.5
wait 1
tap 512 384            # floor 2, the middle button of the panel
wait 4.5
SCRIPT
"$TOWN" --headless --data ride --enter luxurymall --script ride.txt --dump ride.json
json ride.json "
def find(n, name):
    if n['node'] == name: yield n
    for c in n['children']: yield from find(c, name)
assert d['mainLayer']['_nowIndex'] == 2, d['mainLayer']
assert d['strip']['x'] == -1700, d['strip']
assert all(door['status'] == 1 for door in find(d['nodes'], 'S_elevator_door')), 'doors not open'
kid = next(find(d['nodes'], 'R_child'))
assert kid['position'][1] < 186, ('not stepped out', kid['position'])
" || fail "ride to floor 2 at the same strip x with the doors open"
"$TOWN" --headless --data ride --enter luxurymall --params '{"nowIndex":2}' --frames 10 --dump again.json
json again.json "
def has(l): return any(e['node'] == 'R_child' or has(e.get('child', [])) for e in l)
sl = d['savedLayouts']['luxurymall']['45']
assert has(sl['2']) and not has(sl['1']), 'character not moved from floor 1 to floor 2'
" || fail "the rider saved on floor 2 only"
echo "luxurymall frame: ok"
