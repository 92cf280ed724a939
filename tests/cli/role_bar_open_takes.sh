# The open role bar takes a prop into a hand in every place, and gives back nothing a fixture
# sets down. On the DIY floors whose strip takes no swipe over the open bar (the luxury home's
# floor 1, the hotel's floors 1 and 3, the palace's floors 1 and 2) a table prop dragged onto
# bar adult 2 follows the finger over the bar and lands in a hand: it is in the bar's record, and
# over every store of the town as often as the floor's table has it, right after the drop (the
# stores as a dump shows them) and at the next start. At the home's ground floor in its opening
# view, a bar child let go over the television or over the drawing paper is set down by them in
# the place (on a floor line behind the open bar) and stays there: in the place's list once, in
# the bar's record never, at once and at the next start.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
store_counter

# name | scene | floor | package folder | table | class | tag | how the prop is dragged
cases=(
  "luxuryhome1|diyluxuryhome|1|diyluxuryhome|Config1|D_normal|87|drag 366.9 477 462 62 0.8"
  "hotel1|diyhotel|1|diyhotel|Config1|D_extinguisher||dragnode D_extinguisher R_adult@2 0.8"
  "hotel3|diyhotel|3|diyhotel|Config3|D_normal||dragnode D_normal R_adult@2 0.8"
  "palace1|diypalace|1|diypalace|Config1|D_diamond|1|dragnode D_diamond@1 R_adult@2 0.8"
  "palace2|diypalace|2|diypalace|Config2|D_tablelamp|15|dragnode D_tablelamp@15 R_adult@2 0.8"
)
failed=()
for c in "${cases[@]}"; do
  IFS='|' read -r name scene floor folder tbl cls tag how <<< "$c"
  pkg=$(ls -d "$ROOT"/markets/market_*/app/"$folder" | head -1)
  printf 'wait 0.5\ntap 60 60\nwait 1\n%s\nwait 1.5\ndump %s-moved.json\n' "$how" "$name" > "$name.txt"
  run_place "$name-1" "data-$name" "$scene" "{\"nowIndex\":$floor}" "$name.txt"
  run_place "$name-2" "data-$name" "$scene" "{\"nowIndex\":$floor}" ""
  py "
want = table('$pkg/$tbl.json', '$cls', '$tag')
inbar = dumped('$name-moved.json', '$cls', '$tag', 'ROLE_BAR_ROLES')
now = dumped('$name-moved.json', '$cls', '$tag')
later = count('data-$name/storage.sqlite', '$cls', '$tag')
assert (inbar, now, later) == (1, want, want), ('in the bar', inbar, 'at once', now, 'next start', later, 'table', want)
" || failed+=("$name")
  rm -rf "data-$name"
done

# The home's ground floor: bar child 4 let go over the television, and over the drawing paper.
HOME='{"nowIndex":1,"disableNewUserGuide":true}'
for at in "700 400" "620 389"; do
  name="home-${at// /-}"
  printf 'wait 0.5\ntap 60 60\nwait 1\ndragnode R_child@4 %s 0.6\nwait 2\ndump %s-moved.json\n' "$at" "$name" > "$name.txt"
  run_place "$name-1" "data-$name" zvhome "$HOME" "$name.txt"
  run_place "$name-2" "data-$name" zvhome "$HOME" ""
  py "
place = 'market_zvhome_MARKET_NOW_UI_CONFIGS/11/1'
now = (dumped('$name-moved.json', 'R_child', '4', place), dumped('$name-moved.json', 'R_child', '4', 'ROLE_BAR_ROLES'))
later = (count('data-$name/storage.sqlite', 'R_child', '4') - inbar('data-$name/storage.sqlite', 'R_child', '4'),
         inbar('data-$name/storage.sqlite', 'R_child', '4'))
assert (now, later) == ((1, 0), (1, 0)), ('place, bar at once', now, 'at the next start', later)
" || failed+=("$name")
  rm -rf "data-$name"
done
[ ${#failed[@]} -eq 0 ] || fail "the open bar took or gave back the wrong thing: ${failed[*]}"
echo "role bar open takes: ok"
