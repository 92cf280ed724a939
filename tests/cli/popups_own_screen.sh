# Pop-ups own the screen. The bakery's cake pop-up: a tap on the middle of its close button,
# which lies under the button layer's refresh button, closes it and leaves the bread the child
# made; the back key closes it too and keeps the bakery. The hub's capsule pop-up: a tap on the
# middle of its close button, under the machine's front frame, closes it without a draw, and so
# does the back key.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

breads='
count = lambda l: sum((e["node"] == "D_foodRaw") + count(e.get("child", [])) for e in l)
'
"$TOWN" --headless --data bakery --enter bakery --frames 10 --dump table.json
# The close button stands at the frame's corner: (932, 674) on the screen.
cat > close.txt <<'S'
tapnode S_cake_pipe
wait 1
tapnode S_cake_printer
wait 1
dump open.json
tap 932 674
wait 1.5
S
"$TOWN" --headless --data bakery --enter bakery --script close.txt --strict --dump closed.json
json open.json 'assert d["mainLayer"]["_popup"] == "PopupCake", d["mainLayer"]' || fail "the printer opens the pop-up"
json closed.json "
$breads
import json
table = json.load(open('table.json'))['savedLayouts']['bakery']['21']['1']
assert d['mainLayer']['_popup'] is None and not d['mainLayer']['_noTouch'], d['mainLayer']
assert d['scene']['name'] == 'bakery' and not d['scene']['params'], d['scene']
assert count(d['savedLayouts']['bakery']['21']['1']) == count(table) + 1
assert d['errors'] == 0
" || fail "the close button's middle closes the cake pop-up and nothing else"

cat > back.txt <<'S'
tapnode S_cake_printer
wait 1
back
wait 1.5
S
"$TOWN" --headless --data bakery2 --enter bakery --script back.txt --strict --dump back.json
json back.json "
assert d['mainLayer']['_popup'] is None, d['mainLayer']
assert d['scene']['name'] == 'bakery', d['scene']
" || fail "the back key closes the cake pop-up and stays in the bakery"

# The capsule pop-up's close button: the back frame's corner, (700, 450) on the screen.
cat > capsule.txt <<'S'
tapnode EggMachine
wait 1
dump capsule_open.json
tap 700 450
wait 1
S
"$TOWN" --headless --data capsule --enter select --set NUMBER_LUCKY_DRAWS=2 --script capsule.txt --strict --dump capsule.json
find_py='
def find(n, name):
    if n is None: return
    if n["node"] == name: yield n
    for c in n.get("children", []): yield from find(c, name)
'
json capsule_open.json "
$find_py
assert list(find(d['nodes'], 'PopupEgg')), 'the pop-up did not open'
" || fail "the machine opens the capsule pop-up"
json capsule.json "
$find_py
assert not list(find(d['nodes'], 'PopupEgg')), 'the pop-up is still open'
assert d['storage']['NUMBER_LUCKY_DRAWS'] == 2, d['storage']
assert not [r for r in d['sounds']['records'] if r['id'] in ('sfx26103106', 'sfx26103103')], 'a draw or a refusal ran'
assert d['scene']['name'] == 'select'
" || fail "the close button's middle closes the capsule pop-up and nothing else"

cat > capsule_back.txt <<'S'
tapnode EggMachine
wait 1
back
wait 1
S
"$TOWN" --headless --data capsule2 --enter select --set NUMBER_LUCKY_DRAWS=2 --script capsule_back.txt --strict --dump capsule_back.json
json capsule_back.json "
$find_py
assert not list(find(d['nodes'], 'PopupEgg')), 'the pop-up is still open'
assert d['storage']['NUMBER_LUCKY_DRAWS'] == 2, d['storage']
" || fail "the back key closes the capsule pop-up"

# A refused tap while a draw runs closes the pop-up; once closing has begun no later step of
# the draw runs: the machine's sound never starts (it is due 1.5 s after the accepted tap).
cat > refused.txt <<'S'
tapnode EggMachine
wait 1
tap 603 96
wait 0.95
tap 603 96
wait 3
S
"$TOWN" --headless --data capsule3 --enter select --set NUMBER_LUCKY_DRAWS=2 --script refused.txt --strict --dump refused.json
json refused.json "
$find_py
recs = d['sounds']['records']
assert any(r['id'] == 'sfx26103106' and r['op'] == 'start' for r in recs), 'no refusal'
assert not [r for r in recs if r['id'] == 'sfx26103103'], [r for r in recs if r['id'] == 'sfx26103103']
assert not list(find(d['nodes'], 'PopupEgg')), 'the pop-up is still open'
assert d['storage']['NUMBER_LUCKY_DRAWS'] == 2, d['storage']
" || fail "after a refused tap no step of the draw runs once closing has begun"
echo "popups own the screen: ok"
