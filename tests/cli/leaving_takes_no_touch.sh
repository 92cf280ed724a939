# A place that is leaving takes no touch: from the tap on the refresh button until the next place
# runs, a finger reaches nothing of the old place. What a finger would lift during the fade stays
# where it is, so it is in the refreshed list once, beside nothing: a shelf prop dragged at once
# after the refresh is in the town as often as its table has it, and a character let out of the
# role bar and taken by a finger during the fade is still filed in the place. Each is counted
# over every store of the town right after the run and again at the next start, which also runs
# the town's ledger (`--monkey 0 --strict` fails on a thing held twice).
source "$(dirname "$0")/lib.sh"
cd "$WORK"
store_counter
# The next start, with the ledger's count at its end.
again() {
  local name="$1" data="$2" scene="$3" floor="$4"
  "$TOWN" --headless --data "$data" --enter "$scene" --params "{\"nowIndex\":$floor,\"disableNewUserGuide\":true}" \
    --monkey 0 --strict --dump "$name.json" 2> "$name.err" \
    || { grep LEDGER "$name.err" | head -5 >&2; fail "$name: the next start ended badly (a thing held twice?)"; }
}

# High school floor 1: the refresh, then at once a drag over shelf prop 1 and back to the map.
# Every origin is held once in the town, and floor 1 holds the table's shelf props.
school="$ROOT/markets/market_seniorhighschool/app/seniorhighschool"
printf 'wait 0.5\ntap 964 708\ndrag 680 563 150 200 0.1\nwait 3\nback\nwait 1\n' > shelf.txt
run_floor shelf-1 data-shelf seniorhighschool 1 shelf.txt
check_shelf() {
  py "
import collections
db = 'data-shelf/storage.sqlite'
held = collections.Counter(e['params']['origin'] for _, v in stores(db) for e in entries(v) if 'origin' in e['params'])
twice = [o for o, n in held.items() if n > 1]
assert not twice, twice
floor1 = [v for k, v in stores(db) if k.endswith('/1') and '/arrivals/' not in k]
have = sum(1 for v in floor1 for e in entries(v) if match(e, 'D_normal', ''))
assert have == table('$school/Config1.json', 'D_normal', ''), have
" || fail "high school: a shelf prop dragged during the refresh's fade is not there once ($1)"
}
check_shelf "at once"
again shelf-2 data-shelf seniorhighschool 1
check_shelf "at the next start"

# A character out of the role bar, taken by a finger during the refresh's fade: the dormitory's
# bar adult and the home's own child "diy1" (whom the home's guide needs). The first run lets it
# out onto the floor (the bar left open); the second refreshes and drags it at once. It is in
# the town's stores as often as after the first run, and the player's own child is there once.
# The grab is a plain drag from the point where the character stands (a dragnode line fails
# when its finger lifts nothing, which is what the fade must give).
for c in "dormitory|1|R_adult|2|500 300|500 205.65" "zvhome|1|R_child|2|300 250|300 255"; do
  IFS='|' read -r scene floor cls tag at stands <<< "$c"
  data="data-$scene"
  printf 'wait 0.5\ntap 60 60\nwait 1\ndragnode %s@%s %s 0.6\nwait 1.5\n' "$cls" "$tag" "$at" > "$scene-out.txt"
  printf 'wait 0.5\ntap 964 708\ndrag %s 300 400 0.5\nwait 3\n' "$stands" > "$scene-grab.txt"
  run_floor "$scene-1" "$data" "$scene" "$floor" "$scene-out.txt"
  before=$(py "print(count('$data/storage.sqlite', '$cls', '$tag'))")
  py "assert inbar('$data/storage.sqlite', '$cls', '$tag') == 0" || fail "$scene: $cls@$tag never left the bar"
  run_floor "$scene-2" "$data" "$scene" "$floor" "$scene-grab.txt"
  py "assert count('$data/storage.sqlite', '$cls', '$tag') == $before" || fail "$scene: $cls@$tag taken during the fade is lost"
  again "$scene-3" "$data" "$scene" "$floor"
  py "
db = '$data/storage.sqlite'
assert count(db, '$cls', '$tag') == $before, count(db, '$cls', '$tag')
own = sum(1 for _, v in stores(db) for e in entries(v) if e['params'].get('name') == 'diy1')
assert own == 1, own
" || fail "$scene: $cls@$tag taken during the fade is not there at the next start"
done
echo "leaving takes no touch: ok"
