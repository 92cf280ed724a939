# Shared helpers of the executable checks: $TOWN is the game, $ROOT the source tree.
set -euo pipefail
TOWN="$1"
ROOT="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export TOWN_QUIET=1
fail() { echo "FAIL: $*" >&2; exit 1; }
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); $2" "$1"; }

# One random play: `run_monkey NAME SCENE PARAMS EVENTS [SCRIPT] [SEED]` enters SCENE with
# PARAMS (after SCRIPT, when given), sends EVENTS random taps and drags that keep to the place
# (--monkey-stay), and fails on a sanitizer report, a non-zero exit or any error that reached the
# script error hook.
run_monkey() {
  local name="$1" scene="$2" params="$3" events="$4" script="${5:-}" seed="${6:-1}"
  set +e
  "$TOWN" --headless --data "data-$name" --seed "$seed" --enter "$scene" --params "$params" \
    ${script:+--script "$script"} --monkey "$events" --monkey-stay --strict --dump "$name.json" 2> "$name.err"
  local rc=$?
  set -e
  if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" "$name.err"; then
    head -40 "$name.err" >&2
    fail "sanitizer report during the $name monkey"
  fi
  [ $rc -eq 0 ] || { tail -20 "$name.err" >&2; fail "$name monkey ended with exit code $rc"; }
  json "$name.json" '
errors = [l for l in d["log"] if l.startswith("[ERROR]")]
assert d["errors"] == 0 and not errors, (d["errors"], errors[:4])
' || fail "errors reached the hook during the $name monkey"
}

# Script lines that lift each of the first COUNT nodes a selector names and let it go at once
# where it lies: `putback_steps SEL COUNT` (SEL#1 .. SEL#COUNT), for a put-back check's script.
putback_steps() {
  local i
  for i in $(seq "$2"); do echo "dragnode $1#$i $1#$i 0.4"; echo "wait 1.2"; done
}

# Both sweeps over a list of places: `run_sweeps RUN...`, each RUN "SCENE FLOOR [PARAMS [NAME]]"
# (PARAMS default {"nowIndex":FLOOR}, NAME default SCENE: a scene variant entered by a flag).
# A run fails on a finding its place's allow file does not list (a sweep's exit code 1) and on a
# sanitizer report. Runs named in SWEEP_PENDING ("NAME FLOOR", one a line) are places still
# being mended: they are skipped, or with SWEEP_ALL=1 run with their findings shown but not
# failing. With SWEEP_FINDINGS set to a folder, each run's findings are written there as
# NAME-FLOOR.reach.jsonl and NAME-FLOOR.putback.jsonl.
run_sweeps() {
  local bad=0 run scene floor params name sweep out rc pending
  for run in "$@"; do
    read -r scene floor params name <<< "$run"
    [ -n "$params" ] || params="{\"nowIndex\":$floor}"
    [ -n "$name" ] || name="$scene"
    pending=0
    if printf '%s\n' "${SWEEP_PENDING:-}" | grep -qxF "$name $floor"; then pending=1; fi
    if [ $pending -eq 1 ] && [ "${SWEEP_ALL:-0}" != 1 ]; then
      echo "pending: $name floor $floor (skipped)"
      continue
    fi
    for sweep in reach putback; do
      out="sweep-$name-$floor-$sweep"
      set +e
      "$TOWN" --headless --data "data-$out" --enter "$scene" --params "$params" "--check-$sweep" \
        > "$out.jsonl" 2> "$out.err"
      rc=$?
      set -e
      rm -rf "data-$out"
      if [ -n "${SWEEP_FINDINGS:-}" ]; then cp "$out.jsonl" "$SWEEP_FINDINGS/$name-$floor.$sweep.jsonl"; fi
      local open
      open=$(grep -cE '"allowed": ?false' "$out.jsonl" || true)
      if [ $pending -eq 1 ]; then
        if [ $rc -eq 0 ]; then echo "note: $name floor $floor ($sweep) is clean; it can leave the pending list"; fi
        echo "pending: $name floor $floor $sweep: $open finding(s) not allowed"
        continue
      fi
      if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" "$out.err"; then
        head -40 "$out.err" >&2
        echo "FAIL: sanitizer report in the $sweep sweep of $name floor $floor" >&2
        bad=1
        continue
      fi
      if [ $rc -ne 0 ]; then
        echo "FAIL: $sweep sweep of $name floor $floor (exit $rc): $open finding(s) not allowed" >&2
        grep -E '"allowed": ?false' "$out.jsonl" | head -20 >&2 || true
        tail -3 "$out.err" >&2
        bad=1
      fi
    done
  done
  [ $bad -eq 0 ] || fail "sweeps found faults outside the allow files"
}
