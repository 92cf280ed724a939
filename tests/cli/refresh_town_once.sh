# A refresh builds a table thing only when it is nowhere else in the town. On every place and
# floor where a table prop can be given to a character (the DIY floors whose tables hold no
# prop, and the one whose only prop no hand lifts, are left out), a table prop is
# given to a role-bar character (in the bar, or let out of it and back in), the bar keeps it in
# its record and the place is refreshed: over every store of the town (every saved list and
# arrivals record of every package, the role bar, the drop list) the prop is there as often as
# the table the refresh builds has it (once where that table lacks it), right after the
# refresh and at the next start. Two cases carry the prop to another floor first (in a
# character's hand, down the slide) and refresh the floor it came from; one bins the prop,
# which the refresh then builds again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# `count DB CLS TAG` counts the entries of class CLS (and tag TAG unless empty) at any depth of
# every store; `table FILE CLS TAG` those of a table; `inbar DB CLS TAG` those in the role bar.
cat > count.py <<'EOF'
import json, sqlite3, sys
def entries(v):
    if isinstance(v, dict):
        if isinstance(v.get("node"), str) and isinstance(v.get("params"), dict): yield v
        for x in v.values(): yield from entries(x)
    elif isinstance(v, list):
        for x in v: yield from entries(x)
def match(e, cls, tag):
    return e["node"] == cls and (tag == "" or e["params"].get("tag") == int(tag))
def stores(db):
    for key, value in sqlite3.connect(db).execute("SELECT key, value FROM kv"):
        if "_MARKET_NOW_UI_CONFIGS/" in key or key in ("ROLE_BAR_ROLES", "MARKET_DIY_ROLE_DISCARD_DATA"):
            yield key, json.loads(value)
def count(db, cls, tag):
    return sum(1 for _, v in stores(db) for e in entries(v) if match(e, cls, tag))
def inbar(db, cls, tag):
    return sum(1 for k, v in stores(db) if k == "ROLE_BAR_ROLES" for e in entries(v) if match(e, cls, tag))
def table(path, cls, tag):
    return sum(1 for e in entries(json.load(open(path))) if match(e, cls, tag))
EOF
py() { python3 -c "import sys; sys.path.insert(0, '.'); from count import *; $1"; }

# The prop into the hand of a character in the role bar ("bar"), or of one let out of the bar
# onto the floor at $3 (default 300 250) that then goes back into the bar ("out").
give() {
  if [ "${2:-out}" = bar ]; then
    printf 'wait 0.5\ntap 60 60\nwait 1\ndragnode %s R_adult@2 0.6\nwait 1.5\ntap 60 60\nwait 1\n' "$1"
    return
  fi
  printf 'wait 0.5\ntap 60 60\nwait 1\ndragnode R_adult@2 %s 0.6\nwait 1.5\ntap 60 60\nwait 1\n' "${3:-300 250}"
  printf 'dragnode %s R_adult@2 0.6\nwait 1.5\ntap 60 60\nwait 1\ndragnode R_adult@2 500 60 0.6\nwait 1.5\ntap 60 60\nwait 1\n' "$1"
}
refresh() { printf 'tap 964 708\nwait 3\n'; }
run() {
  local name="$1" data="$2" scene="$3" floor="$4" script="$5"
  "$TOWN" --headless --data "$data" --enter "$scene" --params "{\"nowIndex\":$floor,\"disableNewUserGuide\":true}" \
    ${script:+--script "$script"} --frames 10 --strict --dump "$name.json" 2> "$name.err" \
    || { tail "$name.err" >&2; fail "$name: the run ended badly"; }
}

# scene | floor | package folder | table the refresh builds | prop class | tag | selector | how it
# is given | where the character is let out. The DIY hotel's ground floor lies so low that a
# character let out at the default point stands under the open bar, out of a finger's reach.
# The countryside manor's floor 1 is left out: its one table prop, the table lamp, is part of
# its hanger (`ignoreMove`) and no hand takes it.
cases=(
  "Petshop|1|petshop|Config|D_ball|7|D_ball@7"
  "bakery|1|bakery|Config|D_foodFruit|8|D_foodFruit@8"
  "Nursery|1|nursery|Config|D_toy|93|D_toy@93"
  "couture|1|couture|Config|D_watch|1|D_watch@1"
  "diyroom|1|diyroom|Config|D_toy|25|D_toy@25"
  "diyroom02|1|diyroom02|Config|D_seed_bag|1|D_seed_bag@1"
  "diyhouse|1|house|Config|D_toy|25|D_toy@25"
  "dormitory|1|dormitory|Config|D_ball|3|D_ball@3"
  "hospital|1|hospital|Config1|D_cup|1|D_cup@1"
  "luxurymall|1|luxurymall|Config1|D_tie|1|D_tie@1"
  "luxurymall|2|luxurymall|Config2|D_ball|3|D_ball@3"
  "luxurymall|3|luxurymall|Config3|D_drinks|19|D_drinks@19"
  "seniorhighschool|1|seniorhighschool|Config1|D_pen|1|D_pen@1|bar"
  "seniorhighschool|2|seniorhighschool|Config2|D_book|4|D_book@4"
  "snackstreet|1|snackstreet|Config|D_kettle|10|D_kettle@10|bar"
  "supermarket|1|supermarket|Config|D_drinks|72|D_drinks@72#6"
  "zvhome|1|zvhome|Config1|D_handbag||D_handbag"
  "zvhome|2|zvhome|Config2|D_globe||D_globe"
  "diyluxuryhome|1|diyluxuryhome|Config1|D_normal|87|D_normal@87"
  "christmashouse|1|christmashouse|Config|D_giftcover|1|D_giftcover@1"
  "hospital|2|hospital|Config2|D_clothes|1|D_clothes@1"
  "diypalace|1|diypalace|Config1|D_diamond|1|D_diamond@1"
  "diypalace|2|diypalace|Config2|D_tablelamp|15|D_tablelamp@15"
  "diyhotel|1|diyhotel|Config1Init|D_extinguisher||D_extinguisher|out|700 300"
  "diyhotel|3|diyhotel|Config3Init|D_normal||D_normal|out|700 300"
  "diycountrysidemanor|2|diycountrysidemanor|Config2|D_tablelamp|32|D_tablelamp@32|bar"
)
failed=()
for c in "${cases[@]}"; do
  IFS='|' read -r scene floor folder tbl cls tag sel how at <<< "$c"
  name="$scene$floor"
  pkg=$(ls -d "$ROOT"/markets/market_*/app/"$folder" | head -1)
  { give "$sel" "$how" "$at"; refresh; } > "$name.txt"
  run "$name-1" "data-$name" "$scene" "$floor" "$name.txt"
  run "$name-2" "data-$name" "$scene" "$floor" ""
  # The held prop is there once even where the bare table lacks it (the hotel's floor 3).
  py "
want = max(table('$pkg/$tbl.json', '$cls', '$tag'), 1)
assert inbar('data-$name/storage.sqlite', '$cls', '$tag') >= 1, 'the prop never reached the hand'
have = count('data-$name/storage.sqlite', '$cls', '$tag')
assert have == want, (have, want)
" || failed+=("$scene floor $floor: $sel")
done
[ ${#failed[@]} -eq 0 ] || fail "not in the town as often as the table has it after the refresh: ${failed[*]}"

# Mall: the character with tie 1 carried in the bar to floor 2 and set down there; then floor 1
# is refreshed. Tie 1 is in the town as often as both floors' tables have it.
{ give D_tie@1; } > give.txt
printf 'wait 0.5\ntap 60 60\nwait 1\ndragnode R_adult@2 400 250 0.6\nwait 1.5\n' > down.txt
{ echo "wait 0.5"; refresh; } > refresh.txt
run carried-1 data-carried luxurymall 1 give.txt
run carried-2 data-carried luxurymall 2 down.txt
run carried-3 data-carried luxurymall 1 refresh.txt
run carried-4 data-carried luxurymall 2 ""
mall="$ROOT/markets/market_luxurymall/app/luxurymall"
py "
want = table('$mall/Config1.json', 'D_tie', '1') + table('$mall/Config2.json', 'D_tie', '1')
assert inbar('data-carried/storage.sqlite', 'D_tie', '1') == 0
have = count('data-carried/storage.sqlite', 'D_tie', '1')
assert have == want, (have, want)
" || fail "mall: tie 1 carried to floor 2 is there once after floor 1's refresh"
# Home: the globe sent down the slide to the ground floor (saved there), then the upper floor's
# refresh: the globe is in the town as often as both floors' tables have it.
printf 'wait 0.5\ndragnode D_globe S_slide#2 0.6\nwait 2.5\n' > slide.txt
run slid-1 data-slid zvhome 1 ""
run slid-2 data-slid zvhome 2 slide.txt
run slid-3 data-slid zvhome 2 refresh.txt
run slid-4 data-slid zvhome 1 ""
home="$ROOT/markets/market_zvhome/app/zvhome"
py "
want = table('$home/Config1.json', 'D_globe', '') + table('$home/Config2.json', 'D_globe', '')
have = count('data-slid/storage.sqlite', 'D_globe', '')
assert have == want, (have, want)
" || fail "home: the globe sent down the slide is there once after the upper floor's refresh"
# Used up: a toy put in the nursery's dustbin is held nowhere, and the refresh builds it again.
printf 'wait 0.5\ndragnode D_toy@93 S_dustbin 0.6\nwait 3\n' > bin.txt
run binned-1 data-binned Nursery 1 bin.txt
py "assert count('data-binned/storage.sqlite', 'D_toy', '93') == 0" || fail "nursery: the binned toy is gone"
run binned-2 data-binned Nursery 1 refresh.txt
py "
want = table('$ROOT/markets/market_nursery/app/nursery/Config.json', 'D_toy', '93')
assert count('data-binned/storage.sqlite', 'D_toy', '93') == want == 1
" || fail "nursery: the binned toy comes back with the refresh"
echo "refresh town once: ok"
