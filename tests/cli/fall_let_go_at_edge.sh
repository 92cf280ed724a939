# A thing a finger lets go at the screen's side rests wholly on the screen where the strip
# stands, however far the thing itself stands beyond the edge (held by its near side), and what
# a fixture carries away comes to rest where the child sees it: the nursery's baby car held by
# its left part let go at the right edge (under the sticker bar's button there: beside it), the
# pet shop's pet cage held by its right part let go at the left edge, the rabbit let go into the
# garden's left burrow (it pops out of the right one, the view following until that burrow
# stands in the screen's middle) and a toy let go into the home's slide upstairs (it comes out
# at the slide's foot, in front of it). Each is lifted by a finger where it rests, in the visit
# (the same drop replayed on fresh data) and at the next start.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# Case: name, place, params, strip x, finger line (drag or dragnode), prop, half its width, and
# how far above its anchor a finger takes it (the cage by its floor: the pets inside fill its middle).
cases='babycar|Nursery|{"nowIndex":1,"disableNewUserGuide":true}|-2500|drag 475 80 1014 200 0.5|D_babycar@2|42|30
petcage|Petshop|{"nowIndex":1}|-2600|drag 500 100 10 300 0.5|D_petcage@2|75|10
burrow|Petshop|{"nowIndex":1}|0|drag 720 100 640 128 0.6|D_rabbit1@2|30|20
slide|zvhome|{"nowIndex":2,"disableNewUserGuide":true}|-99999|dragnode D_toy@31 896 100 0.5|D_toy@31|10|8'
while IFS='|' read -r name place params scroll line prop half up; do
  cls=${prop%@*} tag=${prop#*@}
  printf 'wait 1\nscroll %s\nwait 0.5\n%s\nwait 4\n' "$scroll" "$line" > "$name-drop.txt"
  "$TOWN" --headless --data "d-$name" --enter "$place" --params "$params" --script "$name-drop.txt" --strict \
    --dump "$name-drop.json" 2> "$name-drop.err" || { tail "$name-drop.err" >&2; fail "$name: the drop run"; }
  json "$name-drop.json" "
found = [(n, p) for n, p in walk(d['nodes']) if n.get('node') == '$cls' and n.get('tag') == $tag]
assert len(found) == 1 and found[0][1]['node'] == 'Strip', found
x, y = found[0][0]['world']
assert $half <= x <= 1024 - $half and y >= 0, (x, y, d['strip'])
if '$name' == 'burrow':
    right = [n for n, p in walk(d['nodes']) if n.get('node') == 'S_burrow' and n.get('tag') == 1]
    assert len(right) == 1 and abs(right[0]['world'][0] - 512) <= 16, right
# A finger takes it where it rests: at the strip's place now, in the visit and at the next start.
lift = 'wait 1\\nscroll %s\\nwait 0.5\\ndrag %.1f %.1f 500 300 0.4\\nwait 1.5\\n' % (d['strip']['x'], x, y + $up)
open('$name-visit.txt', 'w').write('wait 1\\nscroll $scroll\\nwait 0.5\\n$line\\nwait 4\\n' + lift[7:])
open('$name-lift.txt', 'w').write(lift)
open('$name.txt', 'w').write(repr((x, y)))
" || fail "$name: $prop rests wholly on the screen where the strip stands"
  for run in visit lift; do
    data="d-$name"
    if [ "$run" = visit ]; then data="v-$name"; fi
    "$TOWN" --headless --data "$data" --enter "$place" --params "$params" --script "$name-$run.txt" --strict \
      --dump "$name-$run.json" 2> "$name-$run.err" || { tail "$name-$run.err" >&2; fail "$name: the $run run"; }
    json "$name-$run.json" "
before = eval(open('$name.txt').read())
for n, p in walk(d['nodes']):
    if n.get('node') == '$cls' and n.get('tag') == $tag:
        assert abs(n['world'][0] - before[0]) + abs(n['world'][1] - before[1]) > 100, (before, n, p['node'])
" || fail "$name: a finger lifts $prop where it rests ($run)"
  done
done <<< "$cases"
echo "fall let go at the edge: ok"
