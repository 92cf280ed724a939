# The extinguisher niche's door: while it is shut, anything but a character let go over it falls
# to the floor (a takeaway card never goes into the shut niche); opened, the niche takes the card.
# Each state is checked over two runs on one data folder.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
PARAMS='{"nowIndex":3}'

check() {
  json "$1" "
lst = d['savedLayouts']['luxurymall']['45']['3']
def walk(l, path):
    for e in l:
        yield e, path
        yield from walk(e.get('child', []), path + [e['node']])
cards = {tuple(p) for e, p in walk(lst, []) if e['node'] == 'D_takeaway_card' and e['params'].get('tag') == 4}
assert cards == {$2}, cards
door = next(e for e, p in walk(lst, []) if e['node'] == 'S_hole_door')
assert door['params'].get('status', 2) == $3, door['params']
assert not d['errors'], d['errors']
"
}

printf 'wait 0.5\ndragnode D_takeaway_card@4 S_hole_door 0.5\nwait 2\n' > shut.txt
"$TOWN" --headless --data data --enter luxurymall --params "$PARAMS" --script shut.txt --dump shut1.json
"$TOWN" --headless --data data --enter luxurymall --params "$PARAMS" --frames 10 --dump shut2.json
for run in 1 2; do check shut$run.json "()" 2 || fail "the card let go over the shut door lies on the floor (run $run)"; done

printf 'wait 0.5\ntapnode S_hole_door\nwait 1\ndragnode D_takeaway_card@4 S_safe_cabinet 0.5\nwait 2\n' > open.txt
"$TOWN" --headless --data data --enter luxurymall --params "$PARAMS" --script open.txt --dump open1.json
"$TOWN" --headless --data data --enter luxurymall --params "$PARAMS" --frames 10 --dump open2.json
for run in 1 2; do check open$run.json "('S_safe_cabinet',)" 1 || fail "the open niche takes the card (run $run)"; done
echo "luxurymall niche: ok"
