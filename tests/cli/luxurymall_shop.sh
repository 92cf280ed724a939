# The third floor's shop side: a tube and a neon board darkened, the computer tower's lights
# started, the candy game opened from the computer (held as the pop-up) and closed with the back
# key, the TV switched off, the helicopter's door opened and the helicopter flown out and back
# (the door closed at take-off, open again after landing); the next run finds every state saved.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > shop.txt <<'SCRIPT'
scroll 0
wait 1
tapnode S_lightpipe@2
wait 0.6
tapnode S_light_board@1
wait 0.5
tapnode S_host
wait 0.5
tapnode S_computer#1
wait 2
dump popup.json
back
wait 1.5
scroll -1300
wait 0.5
tapnode S_electronics_tv
wait 0.5
scroll -4700
wait 0.5
tapnode S_helicopter_door
wait 1
tapnode S_helicopter
wait 27
SCRIPT
"$TOWN" --headless --data data --enter luxurymall --params '{"nowIndex":3}' --script shop.txt --dump shop.json
json popup.json "assert d['mainLayer']['_popup'] == 'PopupSweet', d['mainLayer']" || fail "the candy game is the pop-up"
json shop.json "
assert d['mainLayer']['_popup'] is None and d['mainLayer']['_nowIndex'] == 3, d['mainLayer']
starts = [(r['time'], r['id']) for r in d['sounds']['records'] if r['op'] == 'start']
t = {i: [s for s, x in starts if x == i] for i in ('sfx26152020', 'sfx26152021', 'sfx26152022', 'sfx26152024')}
assert len(t['sfx26152020']) == 2 and t['sfx26152021'] and t['sfx26152022'], t
assert t['sfx26152020'][0] < t['sfx26152021'][0] <= t['sfx26152022'][0] < t['sfx26152024'][0] < t['sfx26152020'][1], t
assert not d['errors'], d['errors']
" || fail "the door closes at take-off and opens after the landing"

"$TOWN" --headless --data data --enter luxurymall --params '{"nowIndex":3}' --frames 10 --dump again.json
json again.json "
lst = d['savedLayouts']['luxurymall']['45']['3']
def walk(l):
    for e in l:
        yield e
        yield from walk(e.get('child', []))
es = list(walk(lst))
def one(node, tag=None):
    return next(e['params'] for e in es if e['node'] == node and (tag is None or e['params'].get('tag') == tag))
assert one('S_lightpipe', 2).get('state') == 2
assert one('S_light_board', 1).get('status') == 1
assert one('S_host').get('status') == 1
assert one('S_electronics_tv').get('status') == 1
assert one('S_helicopter_door').get('status') == 2
" || fail "every switched state saved"
echo "luxurymall shop: ok"
