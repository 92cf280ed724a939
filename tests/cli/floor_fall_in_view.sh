# What a finger lets go in a screen corner at an end of the strip rests where a finger takes it
# again: beside the role bar's button (bottom left, screen x 12 to 108, y 12 to 108) or the
# sticker bar's button (bottom right, x 916 to 1012), and with at least half of it on the screen
# where the supermarket's floor runs down below the screen at its far-left corner. On the next visit a finger lifts each
# again from where it lies.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

home='{"nowIndex":1,"disableNewUserGuide":true}'
cat > home-drop.txt <<'S'
wait 1
scroll 99999
wait 0.5
dragnode D_key@1 40 40 0.4     # into the bottom-left corner at the strip's left end
wait 1.5
dragnode D_pen@1 70 90 0.4     # onto the role bar's button
wait 1.5
scroll -99999
wait 0.5
dragnode D_cup@4 990 30 0.4    # into the bottom-right corner at the strip's right end
wait 1.5
S
cat > home-lift.txt <<'S'
wait 1
scroll 99999
wait 0.5
dragnode D_key@1 500 300 0.4
wait 1.5
dragnode D_pen@1 600 300 0.4
wait 1.5
scroll -99999
wait 0.5
dragnode D_cup@4 500 300 0.4
wait 1.5
S
cat > shop-drop.txt <<'S'
wait 1
scroll 99999
wait 0.5
dragnode D_book@6 40 30 0.4    # the supermarket's far-left floor corner lies below the screen
wait 1.5
S
cat > shop-lift.txt <<'S'
wait 1
scroll 99999
wait 0.5
dragnode D_book@6 500 300 0.4
wait 1.5
S
"$TOWN" --headless --data home --enter zvhome --params "$home" --script home-drop.txt --strict --dump home-drop.json ||
  fail "the home's drops"
"$TOWN" --headless --data home --enter zvhome --params "$home" --script home-lift.txt --strict --dump home-lift.json ||
  fail "the home's lifts"
"$TOWN" --headless --data shop --enter supermarket --script shop-drop.txt --strict --dump shop-drop.json ||
  fail "the supermarket's drop"
"$TOWN" --headless --data shop --enter supermarket --script shop-lift.txt --strict --dump shop-lift.json ||
  fail "the supermarket's lift"

# Strip points (the bottom centre of each): the strip stands at x 0 at its left end, so strip
# x is screen x there; at its right end screen x is strip x + d["strip"]["x"] of the drop run's
# last scroll (the home's right end: -4026).
find='
assert d["errors"] == 0, d["errors"]
def one(name, tag):
    found = [(n, p) for n, p in walk(d["nodes"]) if n.get("node") == name and n.get("tag") == tag]
    assert len(found) == 1, (name, tag, found)
    return found[0][0]["position"], found[0][1]["node"]
'
json home-drop.json "$find
key, kp = one('D_key', 1)
pen, pp = one('D_pen', 1)
cup, cp = one('D_cup', 4)
assert kp == pp == cp == 'Strip', (kp, pp, cp)
assert key[0] >= 118 and key[1] >= 0, key
assert pen[0] >= 112 and pen[1] >= 0, pen
right = d['strip']['x']
assert cup[0] + right <= 916 - 18 and cup[1] >= 0, (cup, right)
open('home.txt', 'w').write(repr((key, pen, cup)))
" || fail "the home: what is let go in a bottom corner rests beside the screen-fixed button"
json home-lift.json "$find
before = eval(open('home.txt').read())
after = (one('D_key', 1), one('D_pen', 1), one('D_cup', 4))
for b, (a, holder) in zip(before, after):
    assert holder != 'Strip' or abs(a[0] - b[0]) + abs(a[1] - b[1]) > 100, (b, a, holder)
" || fail "the home: on the next visit a finger lifts each from where it lies"
json shop-drop.json "$find
book, bp = one('D_book', 6)
assert bp == 'Strip' and book[1] >= -25 and book[0] >= 108 + 17, (book, bp)  # 35 x 50
open('shop.txt', 'w').write(repr(book))
" || fail "the supermarket: the book rests half on the screen or more, clear of the role bar's button"
json shop-lift.json "$find
before = eval(open('shop.txt').read())
after, holder = one('D_book', 6)
assert holder != 'Strip' or abs(after[0] - before[0]) + abs(after[1] - before[1]) > 100, (before, after, holder)
" || fail "the supermarket: on the next visit a finger lifts the book from where it lies"
# Let go at the screen's side away from the strip's ends (the strip slides a little under the
# finger held there, and stops where it is let go), a thing rests on the screen where the strip
# stands: the child sees it without scrolling after it (the plate's and the cup's middles at
# least 12 units inside the screen's edges, their sides on it).
for c in "D_plate@3 3 left" "D_cup@2 1021 right"; do
  read -r prop x side <<< "$c"
  printf 'wait 1\nscroll -1500\nwait 0.5\ndragnode %s %s 200 0.4\nwait 1.5\n' "$prop" "$x" > "side-$side.txt"
  "$TOWN" --headless --data "side-$side" --enter zvhome --params "$home" --script "side-$side.txt" --strict \
    --dump "side-$side.json" || fail "the home: the drop at the screen's $side side"
  json "side-$side.json" "$find
n = [m for m, p in walk(d['nodes']) if m.get('node') == '${prop%@*}' and m.get('tag') == ${prop#*@}]
assert len(n) == 1 and 12 <= n[0]['world'][0] <= 1012, n
" || fail "the home: $prop let go at the screen's $side side rests on the screen where the strip stands"
done
# Holders at an end of the strip lay what a finger lets go under a screen-fixed button beside it,
# on their own part: the bakery's doorway, the couture's second cabinet (right end, beside the
# sticker bar's button), the pet shop's wide lawn and the nursery's tent. Each case: place, end
# (scroll), prop, finger point, holder, the prop's half width, the button's side, and where a
# finger takes it again above its anchor (a tie hangs from its top).
holders='bakery 99999 D_food@78 60,90 S_door 20 left 10
couture -99999 D_tie@1 940,110 S_shelf_rectangle 10 right -20
Petshop 99999 D_normal@27 60,60 S_lawn 8 left 8
Nursery 99999 D_diaper@1 100,90 S_tent 20 left 10'
while read -r place end prop at holder half side up; do
  printf 'wait 1\nscroll %s\nwait 0.5\ndragnode %s %s %s 0.4\nwait 1.5\n' "$end" "$prop" "${at%,*}" "${at#*,}" > "$place-drop.txt"
  "$TOWN" --headless --data "h-$place" --enter "$place" --script "$place-drop.txt" --strict --dump "$place-drop.json" ||
    fail "$place: the drop run"
  name=${prop%@*} tag=${prop#*@}
  json "$place-drop.json" "$find
found = [(n, p) for n, p in walk(d['nodes']) if n.get('node') == '$name' and n.get('tag') == $tag]
held = [(n, p) for n, p in found if p['node'] == '$holder']  # a tag some props share
assert len(held) == 1, found
n, p = held[0]
x = n['world'][0]
assert (x - $half >= 108) if '$side' == 'left' else (x + $half <= 916), n  # the button's inner edge
open('$place.txt', 'w').write(repr(n['world']))
# Some props share a tag: the finger takes this one where it lies (the screen shows the same end).
open('$place-lift.txt', 'w').write('wait 1\\nscroll $end\\nwait 0.5\\ndrag %d %d 500 300 0.4\\nwait 1.5\\n' % (x, n['world'][1] + $up))
" || fail "$place: what $holder lays by the $side button rests clear of it"
  "$TOWN" --headless --data "h-$place" --enter "$place" --script "$place-lift.txt" --strict --dump "$place-lift.json" ||
    fail "$place: the lift run"
  json "$place-lift.json" "$find
before = eval(open('$place.txt').read())
for n, p in walk(d['nodes']):
    if n.get('node') == '$name' and n.get('tag') == $tag:
        assert abs(n['world'][0] - before[0]) + abs(n['world'][1] - before[1]) > 100, (before, n, p['node'])
" || fail "$place: on the next visit a finger lifts the prop from $holder"
done <<< "$holders"
echo "floor fall in view: ok"
