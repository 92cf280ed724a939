# Props of every mall floor go back into the holders they came from, let go where they lay, and
# small ones go into the bins; what a shut locker keeps stays behind its door; a character reaches the show chair past the back area's mask;
# a rag let go over the storage shelf hangs on its free hook; a sitter on the lowered office
# chair keeps its height over a restart.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

find='
def nodes(n, name, parent=None):
    if n.get("node") == "FixedNode": return  # the role bar keeps its own characters
    if n.get("node") == name: yield n, parent
    for c in n.get("children", []): yield from nodes(c, name, n.get("node"))
def saved(l, name, parent=None):
    for e in l:
        if e["node"] == name: yield e, parent
        yield from saved(e.get("child", []), name, e["node"])
'

# Floor 1: the handbag off the show chair, a child seated on it, another character stood in the
# back area; an empty cup into the milk-tea exit, filled when the door next opens; a milk tea
# into the bin.
cat > f1.txt <<'S'
wait 1
dragnode D_handbag@8 S_vintage_desk 0.5
wait 1.5
tap 60 60
wait 1
dragnode R_child@2 S_show_chair 0.5
wait 1.5
dragnode R_child@4 S_tableMask 0.5
wait 1.5
tapnode S_milktea_door
wait 1
dragnode D_cup@30 S_milktea_exit 0.5
wait 1.5
tapnode S_milktea_door
wait 1
tapnode S_milktea_door
wait 1
dragnode D_cup@31#1 S_dustbin 0.5
wait 1.5
S
"$TOWN" --headless --data f1 --enter luxurymall --params '{"nowIndex":1}' --script f1.txt --dump f1.json
json f1.json "
$find
assert [p for n, p in nodes(d['nodes'], 'R_child') if n.get('tag') == 2] == ['S_show_chair']
zv = [(n['position'], p) for n, p in nodes(d['nodes'], 'R_child') if n.get('tag') == 4]
assert zv[0][1] == 'Strip' and 245 <= zv[0][0][1] <= 256, zv
lst = d['savedLayouts']['luxurymall']['45']['1']
cups = [(e['params'], p) for e, p in saved(lst, 'D_cup') if p == 'S_milktea_exit']
assert len(cups) == 1 and 26 <= cups[0][0].get('colorId', 0) <= 34, cups
assert len(list(nodes(d['nodes'], 'D_cup'))) == 6, 'one of the seven cups went into the bin'
assert d['errors'] == 0
" || fail "floor 1: show chair, back area, milk-tea exit and bin"

# Floor 2: the toy counter's toy and terminal let go where they lay; a ball into the bin; the rag
# on the hook at 73 laid in the room, then let go over the shelf.
cat > f2.txt <<'S'
wait 1
dragnode D_toy@137 D_toy@137 0.4
wait 1.2
dragnode D_terminal6 D_terminal6 0.4
wait 1.2
dragnode D_ball@2 S_dustbin 0.5
wait 1.5
scroll -4038
wait 0.5
tapnode S_storage_door
wait 1
dragnode D_duster@1 D_clean_tool@4 0.4
wait 1.2
dragnode D_duster@1 S_storage_shelf 0.4
wait 1.5
S
"$TOWN" --headless --data f2 --enter luxurymall --params '{"nowIndex":2}' --script f2.txt --dump f2.json
"$TOWN" --headless --data f2 --enter luxurymall --params '{"nowIndex":2}' --frames 10 --dump f2b.json
json f2.json "
$find
toy = [p for n, p in nodes(d['nodes'], 'D_toy') if n['tag'] == 137]
assert toy == ['S_toy_cashier'], toy
assert [p for _, p in nodes(d['nodes'], 'D_terminal6')] == ['S_toy_cashier']
assert not list(nodes(d['nodes'], 'D_ball')) or all(n['tag'] != 2 for n, _ in nodes(d['nodes'], 'D_ball'))
assert d['errors'] == 0
" || fail "floor 2: toy counter and bin"
json f2b.json "
$find
rags = sorted((n['tag'], round(n['position'][0]), p) for n, p in nodes(d['nodes'], 'D_duster'))
assert rags == [(1, 76, 'S_storage_shelf'), (3, 33, 'S_storage_shelf')], rags
" || fail "floor 2: the rag hangs on the hook at 73 on the next visit"

# Floor 3: phones and the terminal of the glass counter and a tablet and a laptop of the display
# table let go where they lay; the game rack's middle controller; a locker card into the bin.
cat > f3.txt <<'S'
wait 1
dragnode D_pad@4#1 D_pad@4#1 0.4
wait 1.2
dragnode D_pad@5#1 D_pad@5#1 0.4
wait 1.2
dragnode D_terminal6 D_terminal6 0.4
wait 1.2
dragnode D_pad@6 D_pad@6 0.4
wait 1.2
dragnode D_pad@2#1 D_pad@2#1 0.4
wait 1.2
scroll -1382.31
wait 0.3
drag 512 415 517 417 0.5
wait 1.5
dragnode D_takeaway_card@4 S_dustbin 0.5
wait 1.5
S
"$TOWN" --headless --data f3 --enter luxurymall --params '{"nowIndex":3}' --script f3.txt --dump f3.json
json f3.json "
$find
pads = {}
for n, p in nodes(d['nodes'], 'D_pad'): pads.setdefault(n['tag'], []).append(p)
assert sorted(pads[4]) == ['S_electronics_counter'] * 2 + ['S_electronics_table'] * 2, pads
assert sorted(pads[5]) == ['S_electronics_counter'] * 2 + ['S_electronics_table'] * 2, pads
assert pads[2] == ['S_electronics_table'] * 2 and pads[6] == ['S_electronics_table'], pads
assert [p for _, p in nodes(d['nodes'], 'D_terminal6')] == ['S_electronics_counter']
rack = sorted(round(n['position'][1]) for n, p in nodes(d['nodes'], 'D_handle') if p == 'S_gaming_cabinet')
assert rack == [14, 78, 144], rack
assert 4 not in [n['tag'] for n, _ in nodes(d['nodes'], 'D_takeaway_card')]
assert d['errors'] == 0
" || fail "floor 3: glass counter, display table, game rack and bin"

# Floor 2, put back where they lay: the trend-toy closet's sports bottle, the upper piece of a
# folded stack on the desk, and the garment of the small clothes stand (hung at the stand's own
# point from the start); the floor light behind the desk's stacks answers a tap above them.
cat > f2c.txt <<'S'
wait 1
dragnode D_handbag2@28 D_handbag2@28 0.4
wait 1.2
dragnode D_clothes@258#3 D_clothes@258#3 0.4
wait 1.2
dragnode D_clothes@261#1 D_clothes@261#1 0.4
wait 1.2
scroll -2928
wait 0.5
tap 512 286
wait 1
S
"$TOWN" --headless --data f2c --enter luxurymall --params '{"nowIndex":2}' --script f2c.txt --dump f2c.json
json f2c.json "
$find
bottle = [(n['position'], p) for n, p in nodes(d['nodes'], 'D_handbag2') if n['tag'] == 28]
assert len(bottle) == 1 and bottle[0][1] == 'S_play_closet', bottle
assert abs(bottle[0][0][0] - 157.3) < 3 and abs(bottle[0][0][1] - 92.7) < 3, bottle
upper = [(n['position'], p) for n, p in nodes(d['nodes'], 'D_clothes') if n['tag'] == 258 and n['status'] == 2]
assert ([26.0, 53.0], 'D_clothes') in [([round(v, 1) for v in q], p) for q, p in upper], upper
worn = [(n['position'], p) for n, p in nodes(d['nodes'], 'D_clothes') if n['tag'] == 261 and n['status'] == 1]
assert len(worn) == 1 and worn[0][1] == 'S_model4', worn
assert abs(worn[0][0][0] - 28.3) < 0.5 and abs(worn[0][0][1] - 98.2) < 0.5, worn
lit = [n['status'] for n, _ in nodes(d['nodes'], 'S_floor_lights') if n['tag'] == 2 and abs(n['position'][0] - 3440) < 0.1]
assert lit == [2], lit
assert d['errors'] == 0
" || fail "floor 2: closet bottle, folded stack, clothes stand and the light behind the desk"

# Floor 3: the headphones back on their hooks; a shopping bag let go where it stood stays on the
# floor beside the other; the locker food and drink poke no edge out over their shut doors, so a
# drag from their tops meets the door.
cat > f3c.txt <<'S'
wait 1
dragnode D_hat@82 D_hat@82 0.4
wait 1.2
dragnode D_hat@83 D_hat@83 0.4
wait 1.2
scroll -848
wait 0.5
drag 505 223 505 223 0.4
wait 1.2
scroll -2370.2
wait 0.5
drag 512 334 512 150 0.4
wait 1.2
drag 512 416 512 150 0.4
wait 1.2
S
"$TOWN" --headless --data f3c --enter luxurymall --params '{"nowIndex":3}' --script f3c.txt --dump f3c.json
json f3c.json "
$find
hats = sorted((n['tag'], round(n['position'][1]), p) for n, p in nodes(d['nodes'], 'D_hat') if n['tag'] in (82, 83))
assert [(t, p) for t, _, p in hats] == [(82, 'S_headphone_stand'), (83, 'S_headphone_stand')], hats
assert abs(hats[0][1] - 40) <= 2 and abs(hats[1][1] - 118) <= 2, hats
assert [p for _, p in nodes(d['nodes'], 'D_bag')] == ['Strip', 'Strip']
locker = lambda name, tag: [p for n, p in nodes(d['nodes'], name) if n['tag'] == tag]
assert 'D_takeaway_box' in locker('D_drinks', 22), locker('D_drinks', 22)
assert set(locker('D_food', 118)) == {'D_plate'}, locker('D_food', 118)
assert d['errors'] == 0
" || fail "floor 3: headphone hooks, shopping bags and shut lockers"

# Floor 3: the robot waiter's tray draws nothing and takes no touch, so a swipe that starts
# over its empty part, beside the tray return, scrolls the floor.
cat > tray.txt <<'S'
wait 1
scroll -3158
wait 0.5
drag 512 340 712 340 0.5
wait 1
S
"$TOWN" --headless --data tray --enter luxurymall --params '{"nowIndex":3}' --script tray.txt --dump tray.json
json tray.json "
$find
strip = [n['position'][0] for n, _ in nodes(d['nodes'], 'Strip')]
assert strip and strip[0] > -3100, strip
" || fail "floor 3: a swipe over the waiter's empty tray scrolls the floor"

# The office chair: lowered, then an adult seated (46 = 56 - 10); in a second data folder the
# adult seated first and the seat lowered after. Both sit at 46 on the next visit.
cat > chair1.txt <<'S'
wait 1
tapnode S_office_chair
wait 1
tap 60 60
wait 1
dragnode R_adult S_office_chair 0.5
wait 1.5
S
cat > chair2.txt <<'S'
wait 1
tap 60 60
wait 1
dragnode R_adult S_office_chair 0.5
wait 1.5
tap 405 145            # the chair's wheels, beside its sitter's feet
wait 1
S
for k in 1 2; do
  "$TOWN" --headless --data chair$k --enter luxurymall --params '{"nowIndex":3}' --script chair$k.txt --dump c$k.json
  "$TOWN" --headless --data chair$k --enter luxurymall --params '{"nowIndex":3}' --frames 30 --dump c${k}b.json
  for f in c$k.json c${k}b.json; do
    json $f "
$find
sat = [(n['position'], p) for n, p in nodes(d['nodes'], 'R_adult')]
assert len(sat) == 1 and sat[0][1] == 'S_office_chair' and abs(sat[0][0][1] - 46) < 0.01, sat
assert [n['status'] for n, _ in nodes(d['nodes'], 'S_office_chair')] == [2]
" || fail "floor 3: the adult sits at 46 on the lowered chair ($f)"
  done
done
echo "luxury mall put-back: ok"
