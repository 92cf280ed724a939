# The mall's second floor: the storage room's and the doll cabinet's doors opened, a trend-area
# floor light switched off and a stain wiped with the storage room's broom; the next run finds
# the doors and the light as left and five stains.
# The washroom door opened and the own character from the role bar put into the fitting room,
# which closes 5 s later and dresses it in the later hanger's clothes (tag 260); the next run
# finds the door open and the character inside wearing them.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

find='
def saved(l, name):
    for e in l:
        if e["node"] == name: yield e
        yield from saved(e.get("child", []), name)
'
cat > play.txt <<'SCRIPT'
scroll -4038
wait 0.5
tapnode S_storage_door
wait 1
dragnode D_clean_tool@2 S_stain#1 1
wait 1
scroll -2900
wait 0.5
tapnode S_floor_lights@2#1
wait 1
scroll 0
wait 0.5
tapnode S_doll_cabindoor
wait 1
SCRIPT
cat >> play.txt <<'SCRIPT'
scroll -4038
wait 0.5
tapnode S_toilet_door
wait 1
scroll -3445
wait 0.5
tap 60 60              # the role bar
wait 1
dragnode R_child S_fitting_room 0.5
wait 7
SCRIPT
"$TOWN" --headless --data mall --enter luxurymall --params '{"nowIndex":2}' --script play.txt --dump played.json
"$TOWN" --headless --data mall --enter luxurymall --params '{"nowIndex":2}' --frames 10 --dump again.json
json again.json "
$find
lst = d['savedLayouts']['luxurymall']['45']['2']
st = lambda name: [e['params'].get('status') for e in saved(lst, name)]
assert st('S_storage_door') == [2], st('S_storage_door')
assert st('S_doll_cabindoor') == [2], st('S_doll_cabindoor')
lights = [e['params'].get('status') for e in saved(lst, 'S_floor_lights') if e['params'].get('tag') == 2]
assert lights.count(2) == 1, lights
assert len(list(saved(lst, 'S_stain'))) == 5, len(list(saved(lst, 'S_stain')))
" || fail "the doors and the light as left, one stain wiped for good"
json again.json "
$find
lst = d['savedLayouts']['luxurymall']['45']['2']
assert [e['params'].get('status') for e in saved(lst, 'S_toilet_door')] == [2], 'washroom door'
booth = next(saved(lst, 'S_fitting_room'))
kids = [c for c in booth.get('child', []) if c['node'] == 'R_child']
assert len(kids) == 1, [c['node'] for c in booth.get('child', [])]
worn = [c['params'].get('tag') for c in kids[0].get('child', []) if c['node'] == 'D_clothes']
assert worn == [260], worn
hung = [c['params'].get('tag') for h in saved(booth.get('child', []), 'S_play_hanger') for c in h.get('child', [])]
assert hung == [259], hung
" || fail "the washroom door open and the character in the fitting room wearing tag 260"
echo "luxurymall floor 2: ok"
