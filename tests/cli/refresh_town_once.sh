# A refresh builds a table thing only when it is nowhere else in the town. On every place and
# floor where a table prop can be given to a character (the DIY floors whose tables hold no
# prop, and the one whose only prop no hand lifts, are left out), a table prop is
# given to a role-bar character (in the bar, or let out of it and back in), the bar keeps it in
# its record and the place is refreshed: over every store of the town (every saved list and
# arrivals record of every package, the role bar, the drop list) the prop is there as often as
# the table the refresh builds has it (once where that table lacks it), right after the
# refresh and at the next start. Two cases carry the prop to another floor first (in a
# character's hand, down the slide) and refresh the floor it came from, then the floor it went
# to, which keeps it (on its floor, or out of a table it was set on, where a finger takes it);
# two refresh while the
# prop is on its way (into the slide, down the chute); in one a table character is elsewhere
# without what it held; one bins the prop, which the refresh then builds again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

store_counter
home="$ROOT/markets/market_zvhome/app/zvhome"

# The prop into the hand of a character in the role bar ("bar"), or of one let out of the bar
# onto the floor at $3 (default 300 250) that then goes back into the bar ("out").
give() {
  if [ "${2:-out}" = bar ]; then
    printf 'wait 0.5\ntap 60 60\nwait 1\ndragnode %s R_adult@2 0.6\nwait 1.5\ntap 60 60\nwait 1\n' "$1"
    return
  fi
  printf 'wait 0.5\ntap 60 60\nwait 1\ndragnode R_adult@2 %s 0.6\nwait 1.5\ntap 60 60\nwait 1\n' "${3:-300 250}"
  printf 'dragnode %s R_adult@2 0.6\nwait 1.5\ntap 60 60\nwait 1\ndragnode R_adult@2 500 60 0.6\nwait 1.5\ntap 60 60\nwait 1\n' "$1"
}
refresh() { printf 'tap 964 708\nwait 3\n'; }

# scene | floor | package folder | table the refresh builds | prop class | tag | selector | how it
# is given | where the character is let out. The DIY hotel's ground floor lies so low that a
# character let out at the default point stands under the open bar, out of a finger's reach.
# The DIY rooms' toy lies in a shut packing box, the last drawn of the row: the box is given.
# The countryside manor's floor 1 is left out: its one table prop, the table lamp, is part of
# its hanger (`ignoreMove`) and no hand takes it.
cases=(
  "Petshop|1|petshop|Config|D_ball|7|D_ball@7"
  "bakery|1|bakery|Config|D_foodFruit|8|D_foodFruit@8"
  "Nursery|1|nursery|Config|D_toy|93|D_toy@93"
  "couture|1|couture|Config|D_watch|1|D_watch@1"
  "diyroom|1|diyroom|Config|D_toy|25|D_packingbox@5#6"
  "diyroom02|1|diyroom02|Config|D_seed_bag|1|D_seed_bag@1"
  "diyhouse|1|house|Config|D_toy|25|D_packingbox@5#6"
  "dormitory|1|dormitory|Config|D_ball|3|D_ball@3"
  "hospital|1|hospital|Config1|D_cup|1|D_cup@1"
  "luxurymall|1|luxurymall|Config1|D_tie|1|D_tie@1"
  "luxurymall|2|luxurymall|Config2|D_ball|3|D_ball@3"
  "luxurymall|3|luxurymall|Config3|D_drinks|19|D_drinks@19"
  "seniorhighschool|1|seniorhighschool|Config1|D_pen|1|D_pen@1|bar"
  "seniorhighschool|2|seniorhighschool|Config2|D_book|4|D_book@4"
  "snackstreet|1|snackstreet|Config|D_kettle|10|D_kettle@10|bar"
  "supermarket|1|supermarket|Config|D_drinks|72|D_drinks@72#6"
  "zvhome|1|zvhome|Config1|D_handbag||D_handbag"
  "zvhome|2|zvhome|Config2|D_globe||D_globe"
  "diyluxuryhome|1|diyluxuryhome|Config1|D_normal|87|D_normal@87"
  "christmashouse|1|christmashouse|Config|D_giftcover|1|D_giftcover@1"
  "hospital|2|hospital|Config2|D_clothes|1|D_clothes@1"
  "diypalace|1|diypalace|Config1|D_diamond|1|D_diamond@1"
  "diypalace|2|diypalace|Config2|D_tablelamp|15|D_tablelamp@15"
  "diyhotel|1|diyhotel|Config1Init|D_extinguisher||D_extinguisher|out|700 300"
  "diyhotel|3|diyhotel|Config3Init|D_normal||D_normal|out|700 300"
  "diycountrysidemanor|2|diycountrysidemanor|Config2|D_tablelamp|32|D_tablelamp@32|bar"
)
failed=()
for c in "${cases[@]}"; do
  IFS='|' read -r scene floor folder tbl cls tag sel how at <<< "$c"
  name="$scene$floor"
  pkg=$(ls -d "$ROOT"/markets/market_*/app/"$folder" | head -1)
  { give "$sel" "$how" "$at"; refresh; } > "$name.txt"
  run_floor "$name-1" "data-$name" "$scene" "$floor" "$name.txt"
  run_floor "$name-2" "data-$name" "$scene" "$floor" ""
  # The held prop is there once even where the bare table lacks it (the hotel's floor 3).
  py "
want = max(table('$pkg/$tbl.json', '$cls', '$tag'), 1)
assert inbar('data-$name/storage.sqlite', '$cls', '$tag') >= 1, 'the prop never reached the hand'
have = count('data-$name/storage.sqlite', '$cls', '$tag')
assert have == want, (have, want)
" || failed+=("$scene floor $floor: $sel")
done
[ ${#failed[@]} -eq 0 ] || fail "not in the town as often as the table has it after the refresh: ${failed[*]}"

# Mall: the character with tie 1 carried in the bar to floor 2 and set down there; then floor 1
# is refreshed. Tie 1 is in the town as often as both floors' tables have it.
{ give D_tie@1; } > give.txt
printf 'wait 0.5\ntap 60 60\nwait 1\ndragnode R_adult@2 400 250 0.6\nwait 1.5\n' > down.txt
{ echo "wait 0.5"; refresh; } > refresh.txt
run_floor carried-1 data-carried luxurymall 1 give.txt
run_floor carried-2 data-carried luxurymall 2 down.txt
run_floor carried-3 data-carried luxurymall 1 refresh.txt
run_floor carried-4 data-carried luxurymall 2 ""
mall="$ROOT/markets/market_luxurymall/app/luxurymall"
py "
want = table('$mall/Config1.json', 'D_tie', '1') + table('$mall/Config2.json', 'D_tie', '1')
assert inbar('data-carried/storage.sqlite', 'D_tie', '1') == 0
have = count('data-carried/storage.sqlite', 'D_tie', '1')
assert have == want, (have, want)
" || fail "mall: tie 1 carried to floor 2 is there once after floor 1's refresh"
# Home: the globe sent down the slide to the ground floor (saved there), then the upper floor's
# refresh: the globe is in the town as often as both floors' tables have it.
printf 'wait 0.5\ndragnode D_globe S_slide#2 0.6\nwait 2.5\n' > slide.txt
run_floor slid-1 data-slid zvhome 1 ""
run_floor slid-2 data-slid zvhome 2 slide.txt
run_floor slid-3 data-slid zvhome 2 refresh.txt
run_floor slid-4 data-slid zvhome 1 ""
py "
want = table('$home/Config1.json', 'D_globe', '') + table('$home/Config2.json', 'D_globe', '')
have = count('data-slid/storage.sqlite', 'D_globe', '')
assert have == want, (have, want)
" || fail "home: the globe sent down the slide is there once after the upper floor's refresh"
# A refresh keeps what came from another floor's table. The globe sent down the slide lies on
# the ground floor; the ground floor's refresh keeps it there, where it lay, and a later refresh
# of the upper floor does not build it again. Every prop of both tables is in the town as often
# as the tables have it, after each refresh and at the next starts.
town_as_tables() {
  py "
import collections, json
def items(vals):
    c = collections.Counter()
    for v in vals:
        for e in entries(v):
            if e['node'].startswith('D_'): c[(e['node'], e['params'].get('tag'))] += 1
    return c
want = items([json.load(open('$home/Config1.json')), json.load(open('$home/Config2.json'))])
have = items(v for _, v in stores('$1/storage.sqlite'))
diff = {k: (have[k], want[k]) for k in set(have) | set(want) if have[k] != want[k]}
assert not diff, diff
"
}
# Where the globe lies on the ground floor's list: "floor X Y" for a top-level entry, else "none".
globe_on_ground() {
  py "
ground = [v for k, v in stores('$1/storage.sqlite') if k.endswith('/11/1')][0]
top = [e for e in ground if e['node'] == 'D_globe']
print('floor %d %d' % tuple(top[0]['params']['position']) if top else 'none')
"
}
run_floor kept-1 data-kept zvhome 1 ""
run_floor kept-2 data-kept zvhome 2 slide.txt
before=$(globe_on_ground data-kept)
run_floor kept-3 data-kept zvhome 1 refresh.txt
[ "${before%% *}" = floor ] && [ "$(globe_on_ground data-kept)" = "$before" ] ||
  fail "home: the globe from upstairs stays where it lay after the ground floor's refresh ($before, now $(globe_on_ground data-kept))"
town_as_tables data-kept || fail "home: after the ground floor's refresh each prop is in the town as often as the tables have it"
run_floor kept-4 data-kept zvhome 2 refresh.txt
run_floor kept-5 data-kept zvhome 1 ""
[ "$(globe_on_ground data-kept)" = "$before" ] || fail "home: the upper floor's refresh takes the globe from the ground floor"
town_as_tables data-kept || fail "home: after both floors' refreshes each prop is in the town as often as the tables have it"
# Out of furniture the refresh builds again: the globe set on the ground floor's dining table
# comes down onto the floor, where a finger takes it and sets it on the table again.
printf 'wait 0.5\ndragnode D_globe S_desk6 0.6\nwait 2\ntap 964 708\nwait 3\ndump fell.json\ndragnode D_globe S_desk6 0.6\nwait 2\n' > table.txt
run_floor fell-1 data-fell zvhome 1 ""
run_floor fell-2 data-fell zvhome 2 slide.txt
run_floor fell-3 data-fell zvhome 1 table.txt
holder() {
  json "$1" "
def find(l, path):
    for e in l:
        if e['node'] == 'D_globe': return path
        r = find(e.get('child', []), path + '/' + e['node'])
        if r is not None: return r
print(find(d['savedLayouts']['zvhome']['11']['1'], 'floor'))"
}
[ "$(holder fell.json)" = floor ] || fail "home: the globe in the dining table is on the floor after the refresh ($(holder fell.json))"
[ "$(holder fell-3.json)" = floor/S_desk6 ] || fail "home: a finger takes the globe the refresh put on the floor ($(holder fell-3.json))"
run_floor fell-4 data-fell zvhome 2 refresh.txt
town_as_tables data-fell || fail "home: the globe out of the dining table is in the town once"
# Mall: then on floor 2 a finger takes tie 1 from the hand of the character carried there in
# the bar and sets it on the toy desk, and floor 2 is refreshed: the tie is on floor 2's floor,
# out of the desk the table builds again, and in the town once, also after floor 1's refresh.
printf 'wait 0.5\ndragnode D_tie@1 800 250 0.6\nwait 1.5\ntap 964 708\nwait 3\n' > tie-down.txt
run_floor carried-5 data-carried luxurymall 2 tie-down.txt
run_floor carried-6 data-carried luxurymall 1 refresh.txt
run_floor carried-7 data-carried luxurymall 2 ""
py "
want = table('$mall/Config1.json', 'D_tie', '1') + table('$mall/Config2.json', 'D_tie', '1')
db = 'data-carried/storage.sqlite'
assert count(db, 'D_tie', '1') == want, (count(db, 'D_tie', '1'), want)
floor2 = [v for k, v in stores(db) if k.endswith('/45/2')][0]
assert any(e['node'] == 'D_tie' and e['params'].get('tag') == 1 for e in floor2), 'tie 1 is not on floor 2'
" || fail "mall: tie 1 set down on floor 2 stays there once through both floors' refreshes"
# On its way: the refresh pressed at once while the globe still goes into the slide's entrance
# (the ground floor has its list, so the globe is on its way there), and while the handbag
# rides the ground floor's chute. Each is in the town once, at once and at the next starts.
printf 'wait 0.5\ndragnode D_globe S_slide#2 0.6\ntap 964 708\nwait 3\n' > slide-now.txt
printf 'wait 0.5\ndragnode D_handbag S_slide 0.6\ntap 964 708\nwait 3\n' > chute-now.txt
bags="table('$home/Config1.json', 'D_handbag', '') + table('$home/Config2.json', 'D_handbag', '')"
run_floor way-0 data-way zvhome 1 ""
run_floor way-1 data-way zvhome 2 slide-now.txt
py "assert count('data-way/storage.sqlite', 'D_globe', '') == 1" || fail "home: a globe on its way down the slide is built again by the refresh"
run_floor way-2 data-way zvhome 1 ""
run_floor way-3 data-way zvhome 2 ""
py "assert count('data-way/storage.sqlite', 'D_globe', '') == 1" || fail "home: the globe on its way at the refresh is there once at the next starts"
# With no list on the ground floor yet (the upper floor entered first), the globe is not
# carried: it stays upstairs, and the refresh builds it there once.
run_floor fresh-1 data-fresh zvhome 2 slide-now.txt
run_floor fresh-2 data-fresh zvhome 1 ""
run_floor fresh-3 data-fresh zvhome 2 ""
py "assert count('data-fresh/storage.sqlite', 'D_globe', '') == 1" || fail "home: a globe the slide cannot carry is there once after the refresh"
run_floor ride-1 data-ride zvhome 1 chute-now.txt
py "assert count('data-ride/storage.sqlite', 'D_handbag', '') == table('$home/Config1.json', 'D_handbag', '')" ||
  fail "home: a handbag riding the chute is built again by the refresh"
run_floor ride-2 data-ride zvhome 1 ""
run_floor ride-3 data-ride zvhome 2 ""
py "assert count('data-ride/storage.sqlite', 'D_handbag', '') == $bags" || fail "home: the handbag riding at the refresh is there once at the next starts"
# A table character elsewhere leaves what it held in its place: the nursery's baby 102 goes into
# the role bar after its nipple was taken from its hand and set down in the place; the refresh
# builds the nipple where the baby stood, and neither the baby nor the nipple twice.
cat > nipple.txt <<'EOF'
wait 0.5
dragnode D_nipple#2 300 250 0.6
wait 1.5
dragnode R_baby@1#6 425 260 0.6
wait 1.5
tap 60 60
wait 1
drag 425 260 500 60 0.6
wait 1.5
tap 60 60
wait 1
tap 964 708
wait 3
EOF
run_floor nipple-1 data-nipple Nursery 1 nipple.txt
run_floor nipple-2 data-nipple Nursery 1 ""
py "
db = 'data-nipple/storage.sqlite'
babies = [e for _, v in stores(db) for e in entries(v) if e['node'] == 'R_baby' and e['params'].get('name') == '102']
assert len(babies) == 1 and inbar(db, 'R_baby', '') >= 1, babies
assert not any(e['node'] == 'D_nipple' for e in entries(babies[0])), 'the baby took its nipple along'
want = table('$ROOT/markets/market_nursery/app/nursery/Config.json', 'D_nipple', '')
assert count(db, 'D_nipple', '') == want, (count(db, 'D_nipple', ''), want)
floor = [e for k, v in stores(db) if k.endswith('/1') for e in v if e['node'] == 'D_nipple']
assert any(e['params']['position'] == [1975, 45] for e in floor), floor
" || fail "nursery: the nipple of a baby in the role bar is built where the baby stood, once"
# Used up: a toy put in the nursery's dustbin is held nowhere, and the refresh builds it again.
printf 'wait 0.5\ndragnode D_toy@93 S_dustbin 0.6\nwait 3\n' > bin.txt
run_floor binned-1 data-binned Nursery 1 bin.txt
py "assert count('data-binned/storage.sqlite', 'D_toy', '93') == 0" || fail "nursery: the binned toy is gone"
run_floor binned-2 data-binned Nursery 1 refresh.txt
py "
want = table('$ROOT/markets/market_nursery/app/nursery/Config.json', 'D_toy', '93')
assert count('data-binned/storage.sqlite', 'D_toy', '93') == want == 1
" || fail "nursery: the binned toy comes back with the refresh"
echo "refresh town once: ok"
