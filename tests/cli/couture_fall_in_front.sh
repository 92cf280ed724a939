# The couture shop's floor runs back behind its speaker, mannequin, hat stand and display
# cabinets: what is let go over one of them and not taken falls in front of its foot, drawn over
# it. On the next visit a finger lifts each again from where it lies, and the speaker, touched by
# none of these lifts, still plays.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > drop.txt <<'S'
wait 1
scroll -3000
wait 0.5
dragnode D_makeup@2 735 150 0.5   # the first cabinet's right end, beyond its top and inside
wait 1.5
dragnode D_watch@1 S_speaker 0.5
wait 1.5
dragnode D_book@1 S_model2 0.5
wait 1.5
dragnode D_makeup@1 S_hat_model 0.5
wait 1.5
tap 60 60                         # the role bar
wait 1
dragnode R_child@2 S_model2 0.5
wait 1.5
S
# Each lifted from where it lies and let go on the floor beside it.
cat > lift.txt <<'S'
wait 1
dragnode D_watch@1 800 60 0.5
wait 1.5
dragnode R_child@2 300 60 0.5
wait 1.5
dragnode D_book@1 650 60 0.5
wait 1.5
dragnode D_makeup@1 700 60 0.5
wait 1.5
dragnode D_makeup@2 300 60 0.5
wait 1.5
S
"$TOWN" --headless --data data --enter couture --script drop.txt --strict --dump drop.json || fail "the drops"
"$TOWN" --headless --data data --enter couture --script lift.txt --strict --dump lift.json || fail "the lifts"

find='
assert d["errors"] == 0, d["errors"]
def nodes(n, name, parent=None):
    if n.get("node") == name: yield n, parent
    for c in n.get("children", []): yield from nodes(c, name, n.get("node"))
def one(name, tag=None):
    found = [(n, p) for n, p in nodes(d["nodes"], name) if tag is None or n["tag"] == tag]
    assert len(found) == 1, (name, tag, found)
    return found[0]
fixture = {name: one(name)[0] for name in ("S_speaker", "S_model2", "S_hat_model")}
fixture["S_shelf_rectangle"] = one("S_shelf_rectangle", 1)[0]
assert fixture["S_speaker"]["status"] == 2, fixture["S_speaker"]
moved = {"watch": one("D_watch", 1), "book": one("D_book", 1), "makeup": one("D_makeup", 1), "child": one("R_child", 2),
         "makeup2": one("D_makeup", 2)}
'
json drop.json "$find
over = {'watch': 'S_speaker', 'book': 'S_model2', 'makeup': 'S_hat_model', 'child': 'S_model2',
        'makeup2': 'S_shelf_rectangle'}
half = {'S_speaker': 60, 'S_model2': 40, 'S_hat_model': 40, 'S_shelf_rectangle': 270}
for what, (n, p) in moved.items():
    f = fixture[over[what]]
    assert p == 'Strip', (what, p)
    assert abs(n['position'][0] - f['position'][0]) < half[over[what]], (what, n['position'], f['position'])
    assert n['position'][1] < f['position'][1] and n['z'] > f['z'], (what, n['position'], n['z'], f['z'])
open('where.txt', 'w').write(repr({w: n['position'] for w, (n, p) in moved.items()}))
" || fail "what is let go over the speaker, the mannequin, the hat stand and a cabinet lies in front of its foot"
json lift.json "$find
where = eval(open('where.txt').read())
for what, (n, p) in moved.items():
    x, y = where[what]
    assert p == 'Strip' and abs(n['position'][0] - x) > 20, (what, where[what], n['position'], p)
saved = [e['params'].get('status') for e in d['savedLayouts']['couture']['46']['1'] if e['node'] == 'S_speaker']
assert saved == [2], saved
" || fail "on the next visit each is lifted from where it lies, and the speaker still plays"
echo "couture fall in front: ok"
