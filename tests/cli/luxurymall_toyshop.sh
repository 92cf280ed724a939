# The second floor's toy shop and trend-toy area: a lamp switched off, the large toy's face
# turned, a fence retracted and a backdrop changed; the trend lamp off, the basketball moved to
# the other stand after the football was put down, and a character from the role bar seated on
# the trend seat. The next run finds all of it as left, the character still seated.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'SCRIPT'
scroll -900
wait 0.5
tapnode S_toy_lamp#2
wait 0.5
tapnode S_toy_largetoys_normal
wait 0.7
tapnode S_toy_fence@2
wait 0.7
tapnode S_toy_photobg@1
wait 0.7
scroll -2800
wait 0.5
tapnode S_play_lamp
wait 0.5
dragnode D_ball@2 500 150 0.5
wait 1
dragnode D_ball@3 S_play_ballbase#2 0.5
wait 1
tap 60 60              # the role bar
wait 1
dragnode R_child 880 400 0.5
wait 1.5
tap 60 60              # the bar closed
wait 1
drag 880 240 954 160 0.5   # by its legs onto the seat
wait 1.5
SCRIPT
"$TOWN" --headless --data mall --enter luxurymall --params '{"nowIndex":2}' --script play.txt --dump played.json
"$TOWN" --headless --data mall --enter luxurymall --params '{"nowIndex":2}' --frames 10 --dump again.json
json again.json "
def saved(l, name):
    for e in l:
        if e['node'] == name: yield e
        yield from saved(e.get('child', []), name)
lst = d['savedLayouts']['luxurymall']['45']['2']
st = lambda name: [e['params'].get('status') for e in saved(lst, name)]
assert st('S_toy_lamp') == [1, 2], st('S_toy_lamp')
assert st('S_toy_fence') == [1, 2], st('S_toy_fence')
assert st('S_toy_photobg') == [2, 1], st('S_toy_photobg')
assert st('S_play_lamp') == [2], st('S_play_lamp')
toy = next(saved(lst, 'S_toy_largetoys'))
assert toy['params']['expressionId'] == [2, 3, 1], toy['params']
stands = [[(c['node'], c['params'].get('tag')) for c in e.get('child', [])] for e in saved(lst, 'S_play_ballbase')]
assert stands == [[], [('D_ball', 3)]], stands
chair = next(saved(lst, 'S_play_chair'))
kids = [c for c in chair.get('child', []) if c['node'] == 'R_child']
assert len(kids) == 1 and chair['params']['seatConfig'] == [kids[0]['params']['name']], chair
def find(n, name):
    if n['node'] == name: yield n
    for c in n['children']: yield from find(c, name)
seated = [k for k in find(d['nodes'], 'S_play_chair') for c in k['children'] if c['node'] == 'R_child']
assert seated and seated[0]['children'], 'the character is rebuilt in the seat'
assert next(c for c in seated[0]['children'] if c['node'] == 'R_child')['status'] == 2
assert d['strip']['mask']['level'] == 15, d['strip']['mask']
assert not d['errors'], d['errors']
" || fail "the toy shop's and the trend area's fixtures as left, the character seated"
echo "luxurymall toy shop: ok"
