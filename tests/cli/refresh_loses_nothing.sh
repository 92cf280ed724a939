# A refresh loses nothing. A table thing held elsewhere (in a role-bar character's hand, on the
# floor below) is skipped alone: what its table entry holds that is nowhere else in the town is
# still built where it stood. And a character the table seats that stays seated keeps what its
# table entry holds and is nowhere now. Each thing is counted over every store of the town right
# after the refresh and at the next start, with the town's ledger (`--monkey 0 --strict`).
source "$(dirname "$0")/lib.sh"
cd "$WORK"
store_counter
run() {
  local name="$1" data="$2" scene="$3" floor="$4" script="$5" end="--frames 10"
  [ -n "$script" ] || end="--monkey 0"
  "$TOWN" --headless --data "$data" --enter "$scene" --params "{\"nowIndex\":$floor,\"disableNewUserGuide\":true}" \
    ${script:+--script "$script"} $end --strict --dump "$name.json" 2> "$name.err" \
    || { grep LEDGER "$name.err" | head -5 >&2; tail -3 "$name.err" >&2; fail "$name: the run ended badly"; }
}
# `once DB FILE... -- CLS TAG WHAT`: the thing is in the town as often as the tables have it.
once() {
  py "
want = sum(table(f, '$3', '$4') for f in '$2'.split())
have = count('$1/storage.sqlite', '$3', '$4')
assert have == want, (have, want)
" || fail "$5"
}
# The prop $1 into the hand of the role bar's adult, let out onto the floor and back into the bar.
give() {
  printf 'wait 0.5\ntap 60 60\nwait 1\ndragnode R_adult@2 300 250 0.6\nwait 1.5\ntap 60 60\nwait 1\n'
  printf 'dragnode %s R_adult@2 0.6\nwait 1.5\ntap 60 60\nwait 1\ndragnode R_adult@2 500 60 0.6\nwait 1.5\ntap 60 60\nwait 1\n' "$1"
}
refresh() { printf 'tap 964 708\nwait 3\n'; }

# Bakery: cake 1 off the short desk's plate onto the floor, the plate into a bar hand, refresh.
bakery="$ROOT/markets/market_bakery/app/bakery/Config.json"
{ printf 'wait 0.5\ndragnode D_food2@1 300 250 0.6\nwait 1.5\n'; give D_plate@2; refresh; } > cake.txt
run cake-1 data-cake bakery 1 cake.txt
py "assert inbar('data-cake/storage.sqlite', 'D_plate', '2') == 1" || fail "bakery: the plate never reached the hand"
once data-cake "$bakery" D_food2 1 "bakery: the cake off the plate a bar hand holds is lost by the refresh"
run cake-2 data-cake bakery 1 ""
once data-cake "$bakery" D_food2 1 "bakery: the cake off the plate is not there once at the next start"

# Home without the bar: pen 3 out of the upper floor's pen holder onto the floor, the holder
# sent down the slide to the ground floor, the upper floor refreshed.
home="$ROOT/markets/market_zvhome/app/zvhome"
printf 'wait 0.5\ndragnode D_pen@3 300 250 0.6\nwait 1.5\ndragnode D_pen_container S_slide#2 0.6\nwait 2.5\n' > pen.txt
refresh > refresh.txt
run pen-0 data-pen zvhome 1 ""
run pen-1 data-pen zvhome 2 pen.txt
py "
ground = [v for k, v in stores('data-pen/storage.sqlite') if k.endswith('/11/1')][0]
assert any(e['node'] == 'D_pen_container' for e in ground), 'the holder never reached the ground floor'
" || fail "home: the pen holder did not go down the slide"
run pen-2 data-pen zvhome 2 refresh.txt
once data-pen "$home/Config1.json $home/Config2.json" D_pen 3 "home: the pen out of the holder sent down the slide is lost by the refresh"
run pen-3 data-pen zvhome 1 ""
run pen-4 data-pen zvhome 2 ""
once data-pen "$home/Config1.json $home/Config2.json" D_pen 3 "home: the pen out of the holder is not there once at the next starts"

# Nursery: the dummy from sleeping baby 22's hand (its bed seats it, and it stays there) onto
# the floor, then the refresh: the nursery's dummies stay as many as its table has.
nursery="$ROOT/markets/market_nursery/app/nursery/Config.json"
{ printf 'wait 0.5\ndragnode D_nipple#3 300 250 0.6\nwait 1.5\n'; refresh; } > dummy.txt
run dummy-1 data-dummy Nursery 1 dummy.txt
once data-dummy "$nursery" D_nipple "" "nursery: the dummy taken from the sleeping baby is lost by the refresh"
run dummy-2 data-dummy Nursery 1 ""
once data-dummy "$nursery" D_nipple "" "nursery: the dummies are not as many as the table has at the next start"
echo "refresh loses nothing: ok"
