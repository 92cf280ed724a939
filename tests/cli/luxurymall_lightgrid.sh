# The third floor's light grid: the own character taken from the role bar onto the floor and
# then set on the grid lights a cell with the first note and stands on one leg; the next run
# finds it saved on the grid, restored on one leg with no note played.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > grid.txt <<'SCRIPT'
scroll -4200
wait 0.5
tap 60 60              # the role bar
wait 1
dragnode R_child 600 400 0.5
wait 1.5
tap 60 60              # the bar closed
wait 1
dragnode R_child 450 100 0.5
wait 1
SCRIPT
"$TOWN" --headless --data data --enter luxurymall --params '{"nowIndex":3}' --script grid.txt --dump grid.json
json grid.json "
notes = [r['id'] for r in d['sounds']['records'] if r['op'] == 'start' and r['id'].startswith('sfx2611000')]
assert notes == ['sfx26110001'], notes
grid = next(e for e in d['savedLayouts']['luxurymall']['45']['3'] if e['node'] == 'S_lightgrid')
assert [c['node'] for c in grid.get('child', [])] == ['R_child'], grid
def find(n, name):
    if n['node'] == name: yield n
    for c in n['children']: yield from find(c, name)
kid = next(find(d['nodes'], 'R_child'))
assert kid['status'] == 4, kid
assert not d['errors'], d['errors']
" || fail "the character on the grid lights a cell with the first note and is saved as its content"

"$TOWN" --headless --data data --enter luxurymall --params '{"nowIndex":3}' --frames 30 --dump again.json
json again.json "
notes = [r['id'] for r in d['sounds']['records'] if r['op'] == 'start' and r['id'].startswith('sfx2611000')]
assert not notes, notes
def find(n, name):
    if n['node'] == name: yield n
    for c in n['children']: yield from find(c, name)
kid = next(find(d['nodes'], 'R_child'))
assert kid['status'] == 4, kid
grid = next(e for e in d['savedLayouts']['luxurymall']['45']['3'] if e['node'] == 'S_lightgrid')
assert [c['node'] for c in grid.get('child', [])] == ['R_child'], grid
" || fail "the character restored on the grid, on one leg, silently"
echo "luxurymall lightgrid: ok"
