# The mall's milk-tea play and claw machine: a tap on the machine's screen opens the pearl play
# with its music and timer, the back key closes it with the mall music back and no drink; the
# claw machine's dolls hang while it is off screen and fall once it is shown; grabs with the
# joystick and the button over the pit carry a doll to the chute, and the next run finds the prize and the
# prize door and sign as they were left.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

find='
def find(n, name):
    if n["node"] == name: yield n
    for c in n["children"]: yield from find(c, name)
def saved(l, name):
    for e in l:
        if e["node"] == name: yield e
        yield from saved(e.get("child", []), name)
'
cat > tea.txt <<'SCRIPT'
scroll -1100
wait 0.5
tapnode S_milktea_screen
wait 3
dump open.json
back
wait 1.5
dump closed.json
SCRIPT
"$TOWN" --headless --data tea --enter luxurymall --script tea.txt
json open.json "
assert d['mainLayer']['_popup'] == 'MilkTeaPopup', d['mainLayer']
bg = [s['id'] for s in d['sounds']['playing'] if s['kind'] == 'background']
assert bg == ['bgm26145002'], bg
assert any(a['name'] == 'recordModuleTimeStart' and a['args'] == ['奶茶'] for a in d['analytics']), d['analytics']
" || fail "the screen's tap opens the pearl play with its music and timer"
json closed.json "
$find
assert d['mainLayer']['_popup'] is None, d['mainLayer']
bg = [s['id'] for s in d['sounds']['playing'] if s['kind'] == 'background']
assert bg in (['bgm26145001'], ['bgm26102021']), bg
assert not list(saved(d['savedLayouts']['luxurymall']['45']['1'], 'D_drinks')), 'a drink without a finished level'
" || fail "the back key closes the play with the mall music and no drink"

cat > claw.txt <<'SCRIPT'
wait 1
dump hang.json
scroll -2400
wait 4
dump pit.json
tapnode S_doll_button
wait 7
dump grab.json
drag 496 285 540 285 0.6
tapnode S_doll_button
wait 7
drag 496 285 540 285 1.0
tapnode S_doll_button
wait 7
drag 496 285 540 285 1.3
tapnode S_doll_button
wait 7
drag 496 285 540 285 1.6
tapnode S_doll_button
wait 7
drag 496 285 540 285 1.9
tapnode S_doll_button
wait 7
drag 496 285 540 285 2.2
tapnode S_doll_button
wait 7
tapnode S_doll_door
tapnode S_doll_sign
wait 1
SCRIPT
"$TOWN" --headless --data claw --enter luxurymall --script claw.txt --dump won.json
json hang.json "
$find
ys = sorted(round(n['position'][1]) for n in find(d['nodes'], 'DollPicture'))
assert ys == [440, 480, 520, 560, 600, 640], ys
" || fail "the dolls hang at their spawn heights while the machine is off screen"
json pit.json "
$find
ys = [n['position'][1] for n in find(d['nodes'], 'DollPicture')]
assert len(ys) == 6 and max(ys) < 260, ys
" || fail "the dolls fall into the pit once the machine is shown"
json grab.json "
$find
claw = next(find(d['nodes'], 'Clamp'))
assert abs(claw['position'][0] - 130) < 5, claw['position']
ids = [r['id'] for r in d['sounds']['records'] if r['op'] == 'start']
for s in ('sfx26104090', 'sfx26104095', 'sfx26104097', 'sfx26104098'):
    assert s in ids, (s, ids[-20:])
" || fail "a press of the button runs a grab back to the chute"
"$TOWN" --headless --data claw --enter luxurymall --frames 10 --dump again.json
json again.json "
$find
lst = d['savedLayouts']['luxurymall']['45']['1']
machine = next(saved(lst, 'S_doll_machine'))
prizes = [e for e in machine.get('child', []) if e['node'] == 'D_doll']
assert prizes, 'no doll won in six grabs'
assert all(p['params']['tag'] in (1, 2, 3, 4, 6, 7) for p in prizes), prizes
door = next(find(d['nodes'], 'S_doll_door'))
sign = next(find(d['nodes'], 'S_doll_sign'))
assert door['status'] == 2 and sign['status'] == 2, (door['status'], sign['status'])
assert len(list(find(d['nodes'], 'D_doll'))) == len(prizes)
" || fail "the won dolls, the open prize door and the dark sign come back"
echo "luxurymall milk tea and claw: ok"
