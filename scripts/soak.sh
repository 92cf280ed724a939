#!/usr/bin/env bash
# Long random plays, outside CI: 20,000 events (or $EVENTS) on each floor of each place, with
# the same checks as the short monkeys in tests/cli, then roaming monkeys of 100,000 events (or
# $ROAM_EVENTS) on the seeds CI leaves out, $ROAM_FROM to $ROAM_TO (default 11 to 40), each
# strict with the town's ledger; then the extended drop and release sweeps
# (`--sweep-every-kind`) over every place, floor and the hub, the furnished DIY rooms and a
# seeded random furnishing of every DIY room and floor. Usage: scripts/soak.sh [TOWN]
# (default build-test/town, the sanitizer build). SOAK_SWEEPS=0 leaves the sweeps out;
# SOAK_FINDINGS=DIR keeps their findings (NAME-FLOOR.SWEEP.jsonl); SWEEP_JOBS runs that many
# side by side (default 4).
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
echo "soak monkeys: ok"
[ "${SOAK_SWEEPS:-1}" != 0 ] || { echo "soak: ok"; exit 0; }
# The extended sweeps (CI runs them where its places are clean) over every place: every run
# goes (SWEEP_ALL: the places on tests/cli/sweep_pending.txt too, their findings shown without
# failing), then the findings not allowed are counted by place and sweep, and any outside the
# pending list fail the soak.
export SWEEP_EVERY_KIND=1 SWEEP_ALL=1 SWEEPS="drops releases" SWEEP_JOBS="${SWEEP_JOBS:-4}"
export SWEEP_FINDINGS="${SOAK_FINDINGS:-$WORK/findings}"
mkdir -p "$SWEEP_FINDINGS"
swept=0
( run_sweep_group shops bakery snackstreet pets supermarket hospital mall school villa hotel luxuryhome \
  palace home rooms diyhome furnished random ) || swept=1
total=0
for f in "$SWEEP_FINDINGS"/*.jsonl; do
  [ -e "$f" ] || continue
  n=$(grep -cE '"allowed": ?false' "$f" || true)
  [ "$n" -eq 0 ] || echo "extended sweeps: $(basename "$f" .jsonl): $n finding(s) not allowed"
  total=$((total + n))
done
echo "extended sweeps: $total finding(s) not allowed, in $SWEEP_FINDINGS"
[ $swept -eq 0 ] || fail "the extended sweeps found faults outside the allow files and the pending list"
echo "soak: ok"
