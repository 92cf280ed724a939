# Fixtures answer a finger over what they show, not only over their own box: the star lamp's
# cord switches the lamp; the washroom's shut door answers over the whole cubicle (a tap on the
# cubicle's top, above the door's picture, opens it) and, open, the cubicle shuts it again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

node() {  # node JSON CLASS X: the dumped node of CLASS standing at strip x X
  json "$1" "
def walk(n):
    if n.get('node') == '$2' and abs(n['position'][0] - $3) < 0.5: yield n
    for c in n.get('children', []): yield from walk(c)
found = list(walk(d['nodes']))
assert len(found) == 1, found
assert not d['errors'], d['errors']
print(found[0]['status'])
"
}

# Floor 1: the star lamp at x 3248.1 hangs on a cord that reaches 130 above its 40 x 40 body.
"$TOWN" --headless --data f1 --enter luxurymall --params '{"nowIndex":1}' --frames 10 --dump lamp0.json
printf 'wait 0.5\nscroll -2731\nwait 0.5\ntap 512 700\nwait 1\n' > lamp.txt
"$TOWN" --headless --data f1b --enter luxurymall --params '{"nowIndex":1}' --script lamp.txt --dump lamp1.json
before=$(node lamp0.json S_starlamp 3248.1) || fail "the star lamp at the start"
after=$(node lamp1.json S_starlamp 3248.1) || fail "the star lamp after the tap on its cord"
[ "$before" != "$after" ] || fail "a tap on the star lamp's cord switches it ($before -> $after)"

# Floor 2: the cubicle (320 x 370 from x 4656.5, y 168) stands 21.5 higher than its door's picture.
printf 'wait 0.5\nscroll -4288\nwait 0.5\ntap 512 530\nwait 1.5\n' > open.txt
"$TOWN" --headless --data f2 --enter luxurymall --params '{"nowIndex":2}' --script open.txt --dump open.json
json open.json "
doors = [n for n, _ in walk(d['nodes']) if n.get('node') == 'S_toilet_door']
assert [n['status'] for n in doors] == [2], doors
" || fail "a tap on the cubicle above its shut door opens the door"
printf 'wait 0.5\nscroll -4288\nwait 0.5\ntap 512 530\nwait 1.5\ntap 512 530\nwait 1.5\n' > shut.txt
"$TOWN" --headless --data f2b --enter luxurymall --params '{"nowIndex":2}' --script shut.txt --dump shut.json
json shut.json "
assert [n['status'] for n, _ in walk(d['nodes']) if n.get('node') == 'S_toilet_door'] == [1]
" || fail "open, a tap on the cubicle shuts the door again"
echo "luxurymall answers: ok"
