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
# PARAMS (after SCRIPT, when given), sends EVENTS random taps and drags, and fails on a sanitizer
# report, a non-zero exit or any error that reached the script error hook.
run_monkey() {
  local name="$1" scene="$2" params="$3" events="$4" script="${5:-}" seed="${6:-1}"
  set +e
  "$TOWN" --headless --data "data-$name" --seed "$seed" --enter "$scene" --params "$params" \
    ${script:+--script "$script"} --monkey "$events" --strict --dump "$name.json" 2> "$name.err"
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
