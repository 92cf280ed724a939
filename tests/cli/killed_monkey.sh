# A roaming monkey killed (SIGKILL, nothing saved on the way out) at a few moments and started
# again on the same folder each time; the last run ends as a child leaves, and the town's
# ledger then holds each thing once with nothing lost. Seed $3 (default 3), events per run $4.
source "$(dirname "$0")/lib.sh"
seed="${3:-3}"
events="${4:-20000}"
cd "$WORK"
params='{"nowIndex":1,"disableNewUserGuide":true}'
run=0
for kill_at in 4000 9000 15000; do
  run=$((run + 1))
  set +e
  "$TOWN" --headless --data data-killed --seed "$((seed + run))" --enter zvhome --params "$params" \
    --monkey "$events" --monkey-kill-at "$kill_at" --strict 2> "killed$run.err"
  rc=$?
  set -e
  if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" "killed$run.err"; then
    head -40 "killed$run.err" >&2
    fail "sanitizer report before kill $run"
  fi
  [ $rc -eq 137 ] || { tail -20 "killed$run.err" >&2; fail "run $run was not killed at event $kill_at (exit $rc)"; }
done
run_monkey killed zvhome "$params" "$events" "" "$((seed + run + 1))" roam
echo "killed monkey: ok"
