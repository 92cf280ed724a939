#!/usr/bin/env bash
# Long random plays, outside CI: 20,000 events (or $EVENTS) on each floor of each place, with
# the same checks as the short monkeys in tests/cli. Usage: scripts/soak.sh [TOWN]
# (default build-test/town, the sanitizer build).
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/scripts/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
set -- "${1:-$ROOT/build-test/town}" "$ROOT"
source "$ROOT/tests/cli/lib.sh"
cd "$WORK"
EVENTS="${EVENTS:-20000}"
while read -r scene floors; do
  for f in $floors; do
    run_monkey "$scene$f" "$scene" "{\"nowIndex\":$f}" "$EVENTS"
    echo "$scene floor $f: ok"
  done
done <<'PLACES'
zvhome 1 2
bakery 1
hospital 1 2
luxurymall 1 2 3
supermarket 1
diyroom 1
diyroom02 1
diyvilla 1 2 3 4
diyhotel 1 2 3 4 5 6
diypalace 1 2
diycountrysidemanor 1 2
diyluxuryhome 1 2 3
diyhome 1 2
diyrestaurant 1 2
diymushroom 1
snackstreet 1
Nursery 1
Petshop 1
christmashouse 1
dormitory 1
seniorhighschool 1 2
PLACES
echo "soak: ok"
