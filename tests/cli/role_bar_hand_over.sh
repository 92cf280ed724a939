# A thing that leaves the hand of a character kept in the role bar leaves the bar's record in
# the same step. Each case counts the prop over every store of the town (every package's saved
# lists and arrivals, the role bar, the drop list), right after the move (the stores as they
# stand in a dump) and at the next start: it is there as often as the place's table has it.
#   out:  the prop given to a bar character let out on the floor, it goes back in the bar, the bar
#         opened and the prop dragged out of its hand onto the floor;
#   pass: the prop given to one bar character in the open bar, then dragged onto another's hand;
#   bed:  a bar character carrying the prop let go straight from the bar onto a holder that
#         makes it let go of what it holds (it falls to the floor): it leaves the bar's record.
#         The holder is named by a selector (the character's middle goes to the holder's), or by
#         "X Y STRIP" (the strip scrolled to STRIP, the character's middle let go at X Y); the
#         character is bar adult 2 unless the case names another.
#   near: as bed, onto a holder that may not take the character (the home's upper slide has no
#         pictures to take it by here): only the counts are checked.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
store_counter
cat >> count.py <<'EOF'
def inhand(path, cls, tag):
    def walk(n, parent):
        here = parent == 'PartNode' and n['node'] == cls and (tag == '' or n['tag'] == int(tag))
        return here + sum(walk(c, n['node']) for c in n.get('children', []))
    return walk(json.load(open(path))['nodes'], None)
def dumpbar(path, cls, tag):
    return sum(1 for e in entries(json.load(open(path))["storage"].get("ROLE_BAR_ROLES", [])) if match(e, cls, tag))
EOF

open_bar() { printf 'tap 60 60\nwait 1\n'; }
# The prop into the hand of bar adult 2 let out on the floor; the child back into the bar.
give_out() {
  printf 'wait 0.5\n'; open_bar
  printf 'dragnode R_adult@2 300 250 0.6\nwait 1.5\n'; open_bar
  printf 'dragnode %s R_adult@2 0.6\nwait 1.5\n' "$1"; open_bar
  printf 'dragnode R_adult@2 500 60 0.6\nwait 1.5\ndump given.json\n'
}
steps() {
  local how="$1" sel="$2" at="$3" who="${4:-R_adult@2}"
  case "$how" in
    out) give_out "$sel"; printf 'dragnode %s %s 0.6\nwait 1.5\n' "$sel" "$at" ;;
    pass) printf 'wait 0.5\n'; open_bar
      printf 'dragnode %s R_adult@2 0.6\nwait 1.5\ndump given.json\n' "$sel"
      printf 'dragnode %s R_adult@3 0.6\nwait 1.5\n' "$sel" ;;
    bed | near) printf 'wait 0.5\n'; open_bar
      printf 'dragnode %s %s 0.6\nwait 1.5\ndump given.json\n' "$sel" "$who"
      read -r x y strip <<< "$at"
      if [ -n "$strip" ]; then printf 'scroll %s\nwait 0.3\ndragnode %s %s %s 0.6\nwait 2\n' "$strip" "$who" "$x" "$y"
      else printf 'dragnode %s %s 0.6\nwait 2\n' "$who" "$at"; fi ;;
  esac
  printf 'dump moved.json\n'
}

# name | scene | floor | package folder | table | class | tag | selector | how | where to | who
cases=(
  "fan|zvhome|2|zvhome|Config2|D_fan||D_fan|out|400 300"
  "crust|bakery|1|bakery|Config|D_foodcrust_bakery|2|D_foodcrust_bakery@2|out|400 300"
  "shampoo|Petshop|1|petshop|Config|D_shampoo_bottle|10|D_shampoo_bottle@10|out|400 300"
  "frame|luxurymall|1|luxurymall|Config1|D_photoframe|1|D_photoframe@1|out|400 300"
  "pass|dormitory|1|dormitory|Config|D_ball|3|D_ball@3|pass|"
  "bed|dormitory|1|dormitory|Config|D_ball|3|D_ball@3|bed|S_bed"
  "kidbed|zvhome|2|zvhome|Config2|D_fan||D_fan|bed|S_kid_bed"
  "parentbed|zvhome|2|zvhome|Config2|D_fan||D_fan|bed|S_parent_bed"
  "bathtub|zvhome|2|zvhome|Config2|D_fan||D_fan|bed|S_bathtub"
  "xmasbed|christmashouse|1|christmashouse|Config|D_giftcover|1|D_giftcover@1|bed|S_bed"
  "slide|zvhome|2|zvhome|Config2|D_fan||D_fan|near|S_slide#2"
  "heightmeter|hospital|1|hospital|Config1|D_paper|1|D_paper@1|bed|S_measurement"
  "updownbed|hospital|2|hospital|Config2|D_cup|2|D_cup@2|bed|350 290 -470|R_child@2"
  "ctbed|hospital|2|hospital|Config2|D_cup|2|D_cup@2|bed|410 210 -4900|R_child@2"
  "mallmeter|luxurymall|1|luxurymall|Config1|D_handbag|1|D_handbag@1|bed|350 340.4 -2822.2|R_child@2"
  "cashier|luxurymall|1|luxurymall|Config1|D_handbag|1|D_handbag@1|bed|650 266.2 -4889.4"
  "carriage|christmashouse|1|christmashouse|Config|D_giftcover|1|D_giftcover@1|bed|350 235 -3850"
  "babybed|Nursery|1|nursery|Config|D_book|1|D_book@1|bed|350 199.7 -624.8|R_baby@2"
  "closestool|dormitory|1|dormitory|Config|D_ball|3|D_ball@3|bed|350 386 -1726.3"
  "stairs|zvhome|2|zvhome|Config2|D_fan||D_fan|bed|S_stairs"
  "tub|Petshop|1|petshop|Config|D_shampoo_bottle|10|D_shampoo_bottle@10|bed|S_bathtub"
)
failed=()
for c in "${cases[@]}"; do
  IFS='|' read -r name scene floor folder tbl cls tag sel how at who <<< "$c"
  pkg=$(ls -d "$ROOT"/markets/market_*/app/"$folder" | head -1)
  rm -f given.json moved.json
  steps "$how" "$sel" "$at" "$who" > "$name.txt"
  run_floor "$name-1" "data-$name" "$scene" "$floor" "$name.txt"
  mv given.json "$name-given.json"
  mv moved.json "$name-moved.json"
  run_floor "$name-2" "data-$name" "$scene" "$floor" ""
  py "
want = table('$pkg/$tbl.json', '$cls', '$tag')
assert dumpbar('$name-given.json', '$cls', '$tag') == 1, 'the prop never reached a hand in the bar'
assert '$how' != 'bed' or inhand('$name-moved.json', '$cls', '$tag') == 0, 'the holder never made the character let go'
now = dumped('$name-moved.json', '$cls', '$tag')
later = count('data-$name/storage.sqlite', '$cls', '$tag')
assert (now, later) == (want, want), ('at once', now, 'next start', later, 'table', want)
" || failed+=("$name")
done
[ ${#failed[@]} -eq 0 ] || fail "held more or less often than the table has it: ${failed[*]}"
echo "role bar hand over: ok"
