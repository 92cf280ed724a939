# What is let go where the cottage's foreground hides things stays under a finger: a cup let go
# on the wall shelf behind the Christmas tree lands on the shelf's part left of the tree; a cup
# let go in the snowy grass clump is lifted out of it again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > reach.txt <<'S'
wait 1
dragnode D_cup S_shelf1 0.5
wait 1.5
dump tree.json
dragnode D_cup S_grass1 0.5
wait 1.5
dump grass.json
dragnode D_cup 600 80 0.5
wait 1.5
S
"$TOWN" --headless --data data --enter christmashouse --script reach.txt --strict --dump again.json || fail "the touches"

find='
assert d["errors"] == 0, d["errors"]
(cup, parent), = [(n, p) for n, p in walk(d["nodes"]) if n.get("node") == "D_cup"]
'
json tree.json "$find
assert parent.get('node') == 'S_shelf1', parent.get('node')
assert cup['position'][0] < 172, cup['position']
" || fail "a cup let go over the tree lands on the shelf left of it"
json grass.json "$find
assert parent.get('node') == 'Strip', parent.get('node')
open('cup.txt', 'w').write(repr(cup['world']))
" || fail "a cup let go over the grass lies on the floor"
json again.json "$find
x, y = eval(open('cup.txt').read())
assert abs(cup['world'][0] - x) > 50 or abs(cup['world'][1] - y) > 20, (cup['world'], x, y)
" || fail "a finger lifts the cup out of the grass"
echo "christmashouse reach: ok"
