# The couture shop opens from its table with the speaker on and its music playing; the speaker
# tapped off, a hanger's garment put on the mannequin and a shelf's headgear put on the hat stand
# are found in a second run, which starts with the music fading to silence.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_couture: 2/2 tables, 106 entries, 0 unknown" check.txt || fail "layout check of the couture shop"
grep -q "market_luxurymall: .* 0 unknown" check.txt || fail "layout check of the mall"
! grep -qE "unknown class S_(model2|model4|tray|tie_rack|tie_empty)$" check.txt || fail "the mall's clothes stands and counter pieces"

find='
def saved(l, name, parent=None):
    for e in l:
        if e["node"] == name: yield e, parent
        yield from saved(e.get("child", []), name, e["node"])
def nodes(n, name, parent=None):
    if n.get("node") == name: yield n, parent
    for c in n.get("children", []): yield from nodes(c, name, n.get("node"))
'
"$TOWN" --headless --data data --enter couture --frames 30 --dump first.json
json first.json "
$find
assert d['mainLayer']['_sceneId'] == 46 and d['mainLayer']['class'] == 'Main', d['mainLayer']
lst = d['savedLayouts']['couture']['46']['1']
assert len(lst) == 21, len(lst)
assert [n['status'] for n, _ in nodes(d['nodes'], 'S_speaker')] == [2]
assert any(r['id'] == 'bgm26145002' and r['op'] == 'start' for r in d['sounds']['records'])
assert d['errors'] == 0
" || fail "first entry from the table"

cat > play.txt <<'S'
wait 0.8
tapnode S_speaker
wait 0.6
scroll -1000
wait 0.3
dragnode D_clothes@439 S_model2 0.5
wait 1
scroll -500
wait 0.3
dragnode D_headgear@36 S_hat_model 0.5
wait 1
S
"$TOWN" --headless --data data --enter couture --script play.txt --dump p1.json
"$TOWN" --headless --data data --enter couture --frames 40 --dump p2.json
for f in p1.json p2.json; do
json $f "
$find
lst = d['savedLayouts']['couture']['46']['1']
assert [e['params'].get('status') for e, _ in saved(lst, 'S_speaker')] == [1]
worn = {e['params']['tag']: p for e, p in saved(lst, 'D_clothes')}
assert worn[439] == 'S_model2' and worn[251] is None, worn
hats = {e['params']['tag']: p for e, p in list(saved(lst, 'D_hat')) + list(saved(lst, 'D_headgear'))}
assert hats[36] == 'S_hat_model' and hats[230] is None, hats
assert d['errors'] == 0
" || fail "the play is saved ($f)"
done
json p2.json "
$find
fades = [r for r in d['sounds']['records'] if r['id'] == 'bgm26145002' and r['op'] == 'fade']
assert fades and fades[-1]['value'] == 0 and fades[-1]['seconds'] <= 0.5 and fades[-1]['time'] < 0.1, fades
assert [p for _, p in nodes(d['nodes'], 'D_headgear')] == ['S_hat_model']
assert [n['status'] for n, _ in nodes(d['nodes'], 'S_speaker')] == [1]
" || fail "the second run starts silent with the headgear on the stand"

# What the mannequin and the hat stand let fall comes to rest on the floor in front of their
# foot (drawn over them), where a finger picks it up again and puts it back.
cat > fall.txt <<'S'
wait 0.8
scroll -1000
wait 0.3
dragnode D_clothes@439 S_model2 0.5
wait 1.5
dragnode D_clothes@251 S_model2 0.5
wait 1.5
scroll -1300
wait 0.3
dragnode D_headgear@36 S_hat_model 0.5
wait 1.5
dragnode D_hat@230 S_hat_model 0.5
wait 1.5
S
"$TOWN" --headless --data fall --enter couture --script fall.txt --dump fall.json
json fall.json "
$find
worn = {n['tag']: p for n, p in nodes(d['nodes'], 'D_clothes')}
assert worn[251] == 'S_model2' and worn[439] == 'Strip', worn
assert [p for _, p in nodes(d['nodes'], 'D_hat')].count('S_hat_model') == 1
fallen = [n for n, p in list(nodes(d['nodes'], 'D_clothes')) + list(nodes(d['nodes'], 'D_headgear')) if p == 'Strip']
assert len(fallen) == 2 and all(n['z'] > -1100 for n in fallen), [(n['node'], n['z']) for n in fallen]
assert d['errors'] == 0
" || fail "fallen clothes and headgear lie in front of the mannequin and the hat stand"
echo "couture shop: ok"
