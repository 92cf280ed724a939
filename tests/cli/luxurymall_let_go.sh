# What a finger lets go over the mall's tables, counters, lamps and wall lights ends where a
# finger takes it again. Floor 1: a coaster let go over the front of the home shop's desk goes
# onto the desk's top, and a cup let go over the lamp above the desk falls in front of the desk's
# foot, not behind it. Floor 2: folded clothes let go over the lower part of the trend seat and of
# the trend table go onto the seat and the table top. Floor 3: headphones let go over a neon tube
# in the far-left corner rest right of the role bar's button; a dish let go over a restaurant
# table's legs goes onto the table's oval top, and let go over the lamp above the bench it falls
# in front of the table, since the tables and their menus hide the bench behind them.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

entries='
def walk(l, p=None):
    for e in l:
        yield e, p
        yield from walk(e.get("child", []), e)
def found(d, floor, node, tag=None):
    return [(p and p["node"], [round(v, 1) for v in e["params"]["position"]])
            for e, p in walk(d["savedLayouts"]["luxurymall"]["45"][floor])
            if e["node"] == node and (tag is None or e["params"].get("tag") == tag)]
assert d["errors"] == 0, d["errors"]
'

# At the strip's x -4570 the home desk spans screen x 185 to 625 above y 68; its left coaster's
# front edge lies at (292, 160) and the lamp above it hangs down to y 600 at x 615.
cat > f1.txt <<'S'
wait 1
scroll -4570
wait 0.5
drag 292 160 300 80 0.5
wait 1.5
dragnode D_cup@30 615 640 0.5
wait 2
S
"$TOWN" --headless --data f1 --enter luxurymall --params '{"nowIndex":1}' --script f1.txt --strict --dump f1.json || fail "floor 1"
json f1.json "$entries
coasters = found(d, '1', 'D_coaster')
assert ('S_home_desk', [116.8, 87.8]) in coasters and len(coasters) == 2, coasters
cups = [(h, p) for h, p in found(d, '1', 'D_cup', 30) if h is None]
assert len(cups) == 1 and abs(cups[0][1][0] - 5185) < 2 and cups[0][1][1] < 68.3, cups
" || fail "floor 1: the coaster goes onto the desk's top, the cup falls in front of the desk"

# At the strip's x -3200 the trend seat spans screen x 434 to 674 and the table 116 to 456,
# both from the floor up.
cat > f2.txt <<'S'
wait 1
scroll -3200
wait 0.5
dragnode D_clothes@261 554 60 0.5
wait 1.5
dragnode D_clothes@257 300 60 0.5
wait 1.5
S
"$TOWN" --headless --data f2 --enter luxurymall --params '{"nowIndex":2}' --script f2.txt --strict --dump f2.json || fail "floor 2"
json f2.json "$entries
seat = [p for h, p in found(d, '2', 'D_clothes', 261) if h == 'S_play_chair']
assert len(seat) == 1 and 60 <= seat[0][1] <= 70, found(d, '2', 'D_clothes', 261)
table = [p for h, p in found(d, '2', 'D_clothes', 257) if h == 'S_play_desk' and p[1] <= 100]
assert len(table) == 1 and 80 <= table[0][1], found(d, '2', 'D_clothes', 257)
" || fail "floor 2: the clothes go onto the seat and the table top"

# At the strip's left end the neon tubes stand at screen x 14 to 60 and the role bar's button
# covers x 12 to 108 from the bottom up to 108. At the strip's x -3900 the second restaurant
# table spans screen x 426 to 638 from y 183 (its top's oval round (532, 293)), the lamp above
# the bench hangs at x 488 from y 749 down.
cat > f3.txt <<'S'
wait 1
dragnode D_hat@82 62 175 0.5
wait 2
scroll -3900
wait 0.5
dragnode D_food@126#2 532 215 0.5
wait 1.5
dump f3-table.json
dragnode D_food@126#2 488 700 0.5
wait 2
S
"$TOWN" --headless --data f3 --enter luxurymall --params '{"nowIndex":3}' --script f3.txt --strict --dump f3.json || fail "floor 3"
json f3.json "$entries
hat = found(d, '3', 'D_hat', 82)
assert len(hat) == 1 and hat[0][0] is None and hat[0][1][0] >= 130, hat
food = [p for h, p in found(d, '3', 'D_food', 126) if h is None]
assert len(food) == 1 and abs(food[0][0] - 4388) < 2 and food[0][1] < 183, found(d, '3', 'D_food', 126)
" || fail "floor 3: the headphones rest clear of the role bar's button, the dish falls in front of the table"
json f3-table.json "$entries
assert ('S_restaurant_table', [106, 82]) in found(d, '3', 'D_food', 126), found(d, '3', 'D_food', 126)
" || fail "floor 3: the dish let go over the table's legs goes onto its top"
echo "luxury mall let go: ok"
