# Whatever holder takes a thing lays it where a finger takes it again, and nothing rests under a
# screen-fixed button where the strip comes to rest: each case lets a thing go (over a shelf, a
# counter, a printer, a pen tray, a showcase; near the screen's side, where the strip slides while
# the finger holds), and a second run takes each again at the middle of what is shown.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
let_go_and_take supermarket '{"nowIndex":1}' <<'C'
-99999 D_food@18 1020 250     # over the gift boxes at the strip's end: shows over them
C
let_go_and_take supermarket '{"nowIndex":1}' supermarket-2 <<'C'
-99999 D_food@18 1000 150
C
# The bakery counter lays a basket in front of its jam shelf and clear of the goods on it; the
# basket is the second of its class and tag once it lies there.
printf 'wait 1\nscroll 0\nwait 0.5\ndragnode D_basket@2 70 390 0.5\nwait 2\n' > basket.txt
printf 'wait 1\nscroll 0\nwait 0.5\ndragnode D_basket@2#2 800 150 0.5\nwait 2\n' > basket-take.txt
"$TOWN" --headless --data data-basket --enter supermarket --params '{"nowIndex":1}' --script basket.txt --strict \
  --dump basket.json || fail "supermarket: letting the basket go"
"$TOWN" --headless --data data-basket --enter supermarket --params '{"nowIndex":1}' --check-reach > basket.jsonl ||
  { grep -E '"allowed": ?false' basket.jsonl | head -5 >&2; fail "supermarket: the reach sweep after the basket"; }
"$TOWN" --headless --data data-basket --enter supermarket --params '{"nowIndex":1}' --script basket-take.txt --strict \
  --dump basket-take.json || fail "supermarket: taking the basket again"
on_counter() { json "$1" "print(sum(1 for n, p in walk(d['nodes']) if n['node'] == 'D_basket' and n.get('tag') == 2 and p and p['node'] == 'S_desk_4'))"; }
[ "$(on_counter basket.json)" = 1 ] || fail "the counter did not take the basket"
[ "$(on_counter basket-take.json)" = 0 ] || fail "a finger at the middle of the basket on the counter did not take it"
# The worktable's lower shelf, behind its top and the fruits on it; the cake printer, behind the
# chocolate falls (a fresh folder each).
let_go_and_take bakery '{"nowIndex":1}' bakery-kettle <<< "-2742 D_waffle_kettle@1 250 118"
let_go_and_take bakery '{"nowIndex":1}' bakery-kitchenware <<< "-2742 D_kitchenware@1 60 118"
let_go_and_take bakery '{"nowIndex":1}' bakery-machine <<< "-2742 D_waffle_machine@1 250 118"
let_go_and_take bakery '{"nowIndex":1}' bakery-printer <<< "-2081 D_seasioning@22 339.2 441.3"
let_go_and_take seniorhighschool '{"nowIndex":1}' <<'C'
0 D_glasses@1 70 170          # the pen tray, behind the computer desk
C
let_go_and_take luxurymall '{"nowIndex":1}' <<'C'
-4888.2 D_plant_pot@4 468.5 565.6 # the showcase, behind its lamp
C
# Near the screen's side the strip slides while the finger holds there.
let_go_and_take Nursery '{"nowIndex":1}' <<< "-130.4 D_diaper@2 41.4 512.1"  # under the role bar's button
let_go_and_take Nursery '{"nowIndex":1}' nursery-cup <<< "-848 D_cup@23 994 60"
let_go_and_take Petshop '{"nowIndex":1}' <<'C'
-2463.9 D_packaging@24 1002.4 46.8  # under the sticker bar's button
C
let_go_and_take luxurymall '{"nowIndex":1}' mall1-left <<'C'
-1949.5 D_plant@1 30 60
C
let_go_and_take luxurymall '{"nowIndex":1}' mall1-right <<'C'
-1949.5 D_plant@1 994 60
C
let_go_and_take luxurymall '{"nowIndex":2}' mall2-left <<'C'
-1949.5 D_plant@1 30 60
C
let_go_and_take luxurymall '{"nowIndex":2}' mall2-right <<'C'
-1949.5 D_plant@1 994 60
C
let_go_and_take hospital '{"nowIndex":2}' <<'C'
-563 D_sphygmomanometer@1 994 60
C
# Let go over a holder at the screen's side or corner (the strip held there), what the holder
# lays rests where it shows on the screen as the strip comes to rest, clear of the screen-fixed
# buttons: the worktable's shelf under the sticker bar's button, the checkout desk's under the
# role bar's, a bag set on a packet (a prop's own stacking) there, a gift box on the sofa at the
# screen's side, a dress put back on its hanger scrolled half off the screen, a robot on the
# light grid (which shows what it holds on the strip).
# `middle_on_screen SEL` (after let_go_and_take): the middle of what was let go lies on the
# screen where the strip came to rest.
middle_on_screen() {
  python3 - start.json letgo.json "$1" <<'PY' || fail "$1: rests off the screen where the strip came to rest"
import json, re, sys
def walk(n):
    yield n
    for c in n.get("children", []): yield from walk(c)
cls, tag = re.match(r"([^#@]+)@(\d+)", sys.argv[3]).groups()
def spots(f):
    return [tuple(round(v) for v in n["world"]) for n in walk(json.load(open(f))["nodes"])
            if n.get("node") == cls and n.get("tag") == int(tag)]
moved = [w for w in spots(sys.argv[2]) if w not in spots(sys.argv[1])]
assert moved and all(0 <= x <= 1024 for x, y in moved), moved
PY
}
let_go_and_take bakery '{"nowIndex":1}' bakery-corner <<< "-2048 D_waffle_kettle@1 913 60"
let_go_and_take Petshop '{"nowIndex":1}' petshop-bag <<< "-3072 D_bag@2#2 60 111"
let_go_and_take diypalace '{"nowIndex":2}' <<< "-6916 D_clothes@300 60 665"
middle_on_screen D_clothes@300
echo "holders rest in reach: ok"
