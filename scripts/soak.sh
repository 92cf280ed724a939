#!/usr/bin/env bash
# Long random plays, outside CI: 20,000 events (or $EVENTS) on each floor of each place, with
# the same checks as the short monkeys in tests/cli, then roaming monkeys of 100,000 events (or
# $ROAM_EVENTS) on the seeds CI leaves out, $ROAM_FROM to $ROAM_TO (default 11 to 40), each
# strict with the town's ledger. Usage: scripts/soak.sh [TOWN] (default build-test/town, the
# sanitizer build).
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/scripts/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
set -- "${1:-$ROOT/build-test/town}" "$ROOT"
source "$ROOT/tests/cli/lib.sh"
cd "$WORK"
EVENTS="${EVENTS:-20000}"
# Every place and floor the packages register, as the game lists them in its dump.
"$TOWN" --headless --data data-places --frames 0 --dump places.json 2> places.err ||
  { tail -20 places.err >&2; fail "the game could not list its places"; }
python3 - places.json > places.txt <<'PY' || fail "no places in the dump"
import json, sys
places = json.load(open(sys.argv[1]))["places"]
assert places, "no places"
for p in places:
    flag = p.get("flag")
    for f in range(1, p["floors"] + 1):
        params = {"nowIndex": f}
        if flag:
            params[flag] = True
        print(p["package"], f, p["scene"], json.dumps(params, separators=(",", ":")))
PY
while read -r name f scene params; do
  run_monkey "$name$f" "$scene" "$params" "$EVENTS"
  echo "$scene floor $f: ok"
done < places.txt
ROAM_EVENTS="${ROAM_EVENTS:-100000}"
for seed in $(seq "${ROAM_FROM:-11}" "${ROAM_TO:-40}"); do
  run_monkey "roam$seed" zvhome '{"nowIndex":1,"disableNewUserGuide":true}' "$ROAM_EVENTS" "" "$seed" roam
  echo "roaming seed $seed: ok"
done
echo "soak: ok"
