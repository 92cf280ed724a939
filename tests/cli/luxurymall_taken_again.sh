# What a finger puts back in the mall stays where a finger takes it again. Floor 1: each coaster
# of the home shop's desk, lifted by its front edge and let go where it lay, stays on the desk
# with its kettle, plates and cups, on this visit and the next. Floor 3: a camera and a game pad
# put back into their colour cubbies lie in front of the cubby's picture, and on the next visit
# a finger lifts them out again into other cubbies.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# At the strip's x -4570 the coasters' front edges lie at screen (462, 160) and (292, 160).
cat > coasters.txt <<'S'
wait 1
scroll -4570
wait 0.5
drag 462 160 462 160 0.4
wait 1.2
drag 292 160 292 160 0.4
wait 1.2
S
for k in 1 2; do
  "$TOWN" --headless --data f1 --enter luxurymall --params '{"nowIndex":1}' --script coasters.txt --strict --dump f1-$k.json ||
    fail "floor 1, visit $k"
  json f1-$k.json "
assert d['errors'] == 0, d['errors']
def walk(l, parent=None):
    for e in l:
        yield e, parent
        yield from walk(e.get('child', []), e)
def tree(e): return (e['node'], sorted(tree(c) for c in e.get('child', [])))
coasters = sorted((round(e['params']['position'][0], 1), round(e['params']['position'][1], 1), p and p['node'], tree(e))
                  for e, p in walk(d['savedLayouts']['luxurymall']['45']['1']) if e['node'] == 'D_coaster')
full = ('D_coaster', [('D_kettle', []), ('D_plate', [('D_cup', [])]), ('D_plate', [('D_cup', [])])])
assert coasters == [(106.6, 88.5, 'S_home_desk', full), (276.9, 88.5, 'S_home_desk', full)], coasters
" || fail "floor 1, visit $k: the coasters put back stay on the desk with everything on them"
done

# At the strip's x -700: cubby 2's camera at screen (192, 371), cubby 3's pad at (464, 372);
# cubby 4's middle at (600, 470), cubby 2's at (193, 400).
cat > putback.txt <<'S'
wait 1
scroll -700
wait 0.5
drag 192 371 192 371 0.4
wait 1.2
drag 464 372 464 372 0.4
wait 1.2
S
cat > again.txt <<'S'
wait 1
scroll -700
wait 0.5
drag 192 371 600 470 0.5
wait 1.2
drag 464 372 193 400 0.5
wait 1.2
S
"$TOWN" --headless --data f3 --enter luxurymall --params '{"nowIndex":3}' --script putback.txt --strict --dump f3-1.json || fail "floor 3, put back"
"$TOWN" --headless --data f3 --enter luxurymall --params '{"nowIndex":3}' --script again.txt --strict --dump f3-2.json || fail "floor 3, taken again"
cubbies='
assert d["errors"] == 0, d["errors"]
cubby = {e["params"].get("tag", 1): sorted((c["node"], c["params"].get("z", 0)) for c in e.get("child", []))
         for e in d["savedLayouts"]["luxurymall"]["45"]["3"] if e["node"] == "S_color_cabinet"}
assert all(z >= 0 for held in cubby.values() for _, z in held), cubby
'
json f3-1.json "$cubbies
assert [n for n, _ in cubby[2]] == ['D_camera3'] and [n for n, _ in cubby[3]] == ['D_handle'], cubby
" || fail "floor 3: the camera and the pad put back lie in front of their cubbies' pictures"
json f3-2.json "$cubbies
assert [n for n, _ in cubby[2]] == ['D_handle'] and cubby[3] == [], cubby
assert [n for n, _ in cubby[4]] == ['D_camera3', 'D_handle'] and [n for n, _ in cubby[1]] == ['D_camera3'], cubby
" || fail "floor 3: the camera and the pad put back are lifted out again on the next visit"
echo "luxury mall taken again: ok"
