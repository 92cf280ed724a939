# What the gift corner wraps, a finger takes back as the box it went into: a food let go over
# the wrapping table's packing paper and a stocking let go over the sleigh are each wrapped into
# a gift box that keeps them hidden; the box from the paper drops beside the table, the other
# rides in the sleigh. At the next start a finger reaches every box (the reach sweep passes) and
# lifts each from its middle, with what it wraps still inside, in the save too. A second round
# on the same data folder wraps two more and takes all four boxes again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# The strip stands at these scrolls for the table corner and the sleigh.
TABLE=-3000
SLEIGH=-3806
# Round by round: the food and the stocking wrapped.
foods=(D_food@179 D_food@180)
bags=(D_gift_bag@1 D_gift_bag@2)

# `boxes FILE ITEMS...` prints one line per gift box holding one of ITEMS (CLASS@TAG): the item,
# what holds the box, and the box's middle on the screen.
boxes() {
  local f="$1"; shift
  json "$f" "
items = '$*'.split()
for n, p in walk(d['nodes']):
    if n['node'] != 'D_packingbox': continue
    for c in n['children']:
        if c['node'] + '@' + str(c['tag']) in items:
            assert not c['visible'], (c['node'], c['tag'], 'shown inside its box')
            print(c['node'] + '@' + str(c['tag']), p['node'], round(n['world'][0], 1), round(n['world'][1] + 25, 1))
"
}

for round in 1 2; do
  food=${foods[$((round - 1))]}
  bag=${bags[$((round - 1))]}
  wrapped="${foods[*]:0:$round} ${bags[*]:0:$round}"
  printf 'scroll -2600\nwait 0.5\ndragnode %s 640 340 0.5\nwait 2\n' "$food" > letgo.txt
  printf 'scroll -3400\nwait 0.5\ndragnode %s 760 160 0.5\nwait 2\n' "$bag" >> letgo.txt
  printf 'scroll %s\nwait 0.5\ndump table.json\nscroll %s\nwait 0.5\ndump sleigh.json\n' "$TABLE" "$SLEIGH" >> letgo.txt
  "$TOWN" --headless --data data --enter christmashouse --script letgo.txt --strict ||
    fail "round $round: letting go"
  boxes table.json "${foods[@]:0:$round}" > at-table.txt
  boxes sleigh.json "${bags[@]:0:$round}" > at-sleigh.txt
  grep -q "^$food Strip " at-table.txt || fail "round $round: $food lies wrapped on the floor beside the table"
  grep -q "^$bag S_carriage " at-sleigh.txt || fail "round $round: $bag rides wrapped in the sleigh"
  [ "$(cat at-table.txt at-sleigh.txt | wc -l)" = $((2 * round)) ] || fail "round $round: every wrapped item is in a box"

  # The gifts in the sleigh pile up on one slot, each new box drawn over those before it: what
  # the reach sweep finds of them under the newest box is the sleigh's rule, all else fails.
  "$TOWN" --headless --data data --enter christmashouse --check-reach > reach.jsonl || true
  python3 - reach.jsonl <<'PY' || fail "round $round: a finger reaches every box at the next start"
import json, sys
found = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{") and '"allowed"' in l]
bad = [f for f in found if not f["allowed"] and not (
    f["class"] == "D_packingbox" and f["kind"] in ("sliver", "covered") and f["front"].get("class") == "D_packingbox")]
assert not bad, bad[:3]
PY

  # Each box is lifted from its middle and let go on the floor, those by the table in front of
  # the gifts' pile, those in the sleigh left of it; the box of this round is let go over the
  # middle of the last round's, which takes nothing on its top (all a box holds it hides).
  python3 - "$food" "$bag" "$TABLE" "$SLEIGH" "$round" > take.txt <<'PY'
import sys
food, bag, table, sleigh, rnd = sys.argv[1:6]
for scroll, f, new, x0 in ((table, "at-table.txt", food, 700), (sleigh, "at-sleigh.txt", bag, 120)):
    rows = [l.split() for l in open(f).read().splitlines()]
    rows.sort(key=lambda r: r[0] == new)
    print("scroll " + scroll)
    for item, holder, x, y in rows:
        to = (x0 + 60 * int(rnd), 100)
        if item == new and len(rows) > 1: to = (to[0], 125)
        print("wait 0.5\ndrag %s %s %d %d 0.6\nwait 2\nscroll %s" % (x, y, to[0], to[1], scroll))
PY
  printf 'wait 0.5\ndump take.json\n' >> take.txt
  "$TOWN" --headless --data data --enter christmashouse --script take.txt --strict || fail "round $round: taking the boxes"
  json take.json "
items = '$wrapped'.split()
def inside(n):
    return [c['node'] + '@' + str(c['tag']) for c in n['children'] if c['node'] + '@' + str(c['tag']) in items]
seen = {}
for n, p in walk(d['nodes']):
    if n['node'] == 'D_packingbox':
        for i in inside(n): seen[i] = (p['node'], n['world'])
assert sorted(seen) == sorted(items), ('wrapped items in boxes', seen)
for i, (holder, w) in seen.items():
    assert holder == 'Strip', (i, 'rests on the floor, not in the sleigh nor inside another box', holder)
def entries(l):
    for e in l:
        yield e
        yield from entries(e.get('child', []))
top = d['savedLayouts']['christmashouse']['32']['1']
saved = [c['node'] + '@' + str(c['params'].get('tag')) for e in entries(top) if e['node'] == 'D_packingbox' for c in e.get('child', [])]
assert all(saved.count(i) == 1 for i in items), ('saved inside their boxes once', saved)
assert d['errors'] == 0
" || fail "round $round: each box was lifted with what it wraps, and saved so"
  # The boxes have left where they lay: none is found there at the next start.
  printf 'scroll %s\nwait 0.5\ndump table.json\nscroll %s\nwait 0.5\ndump sleigh.json\n' "$TABLE" "$SLEIGH" > look.txt
  "$TOWN" --headless --data data --enter christmashouse --script look.txt --strict || fail "round $round: looking again"
  json table.json "
items = '$wrapped'.split()
boxes = [(n, p) for n, p in walk(d['nodes']) if n['node'] == 'D_packingbox'
         for c in n['children'] if c['node'] + '@' + str(c['tag']) in items]
assert len(boxes) == len(items) and all(p['node'] == 'Strip' and n['visible'] for n, p in boxes), \\
    [(n['tag'], p['node'], n['visible']) for n, p in boxes]
" || fail "round $round: at the next start each box lies shown on the floor, none inside another"
  boxes table.json "$wrapped" > now.txt
  while read -r item holder x y; do
    if grep -q "^$item Strip $x $y\$" now.txt; then fail "round $round: $item's box still lies where it fell"; fi
  done < at-table.txt
done
echo "christmashouse wrapped: ok"
