# The mall's second floor: the storage room's and the doll cabinet's doors opened, a trend-area
# floor light switched off and a stain wiped with the storage room's broom; the next run finds
# the doors and the light as left and five stains.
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
echo "luxurymall floor 2: ok"
