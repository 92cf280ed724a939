# The refresh keeps characters where the child can find them: a swimmer in the first DIY room's
# pool and a character on a sofa the child placed stand on the floor, near where they were,
# once the pool and the sofa are gone, and the next run finds them saved there.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# A sofa from the item bar into room 1 (holder 15, at strip x 2000).
cat > furnish.txt <<'S'
wait 0.5
scroll -1500
wait 0.3
tap 964 618
wait 0.5
drag 60 65 500 220 0.6
wait 0.5
tap 300 60
wait 0.3
tap 964 618
wait 0.5
S
"$TOWN" --headless --data data --enter diyroom --script furnish.txt --frames 10 --dump f.json

# A swimmer into the pool, a sitter onto the new sofa, then the refresh button.
cat > play.txt <<'S'
wait 0.5
tap 60 60
wait 1
dragnode R_child 900 210 0.5
wait 1.5
scroll -1500
wait 0.3
dragnode R_adult S_sofa 0.5
wait 1.5
dump held.json
tap 964 708
wait 1.5
S
"$TOWN" --headless --data data --enter diyroom --script play.txt --dump refreshed.json
json held.json "
lst = d['savedLayouts']['diyroom']['30']['1']
def walk(l, path):
    for e in l:
        yield e, path
        yield from walk(e.get('child', []), path + [e['node']])
held = {e['node']: (p, e.get('parentId')) for e, p in walk(lst, []) if e['node'] in ('R_child', 'R_adult')}
assert held == {'R_child': (['S_swimming_pool'], 265), 'R_adult': (['S_sofa'], 15)}, held
" || fail "the swimmer is in the pool and the sitter on the new sofa"

"$TOWN" --headless --data data --enter diyroom --frames 10 --dump next.json
json next.json "
lst = d['savedLayouts']['diyroom']['30']['1']
assert not [e for e in lst if e['node'] in ('S_swimming_pool', 'S_sofa')], 'the bare room has no pool or sofa'
roles = {e['node']: e for e in lst if e['node'].startswith('R_')}
assert set(roles) == {'R_child', 'R_adult'}, list(roles)
for e in roles.values():
    assert 'parentId' not in e, e
    assert e['params'].get('status', 1) == 1, e['params']
# The pool spanned strip x 612 to 1332, the sofa stood at 2000; the floor's back line is at 251.
x, y = roles['R_child']['params']['position']
assert 612 < x < 1332 and 0 <= y < 251, (x, y)
x, y = roles['R_adult']['params']['position']
assert abs(x - 2000) < 150 and 150 < y < 251, (x, y)
def find(n):
    if n.get('node') == 'FixedNode': return  # the role bar keeps its own characters
    if n.get('node') in roles: yield n
    for c in n.get('children', []): yield from find(c)
shown = {n['node']: n['position'] for n in find(d['nodes'])}
assert shown == {k: e['params']['position'] for k, e in roles.items()}, shown
assert not d['errors'], d['errors']
" || fail "after the refresh both stand on the floor where they were"
echo "diy refresh holders: ok"
