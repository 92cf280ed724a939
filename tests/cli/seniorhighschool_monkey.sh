# A short random play on each floor of the school: taps and drags anywhere on the screen
# must raise no error at the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

for floor in 1 2; do
  set +e
  "$TOWN" --headless --data data --enter seniorhighschool --params "{\"nowIndex\":$floor}" --monkey 2500 \
    --strict --dump monkey$floor.json 2> err$floor.txt
  rc=$?
  set -e
  if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" err$floor.txt; then
    head -40 err$floor.txt >&2
    fail "sanitizer report during the monkey run on floor $floor"
  fi
  [ $rc -eq 0 ] || { tail -20 err$floor.txt >&2; fail "monkey run on floor $floor ended with exit code $rc"; }
  json monkey$floor.json '
errors = [l for l in d["log"] if l.startswith("[ERROR]")]
assert d["errors"] == 0 and not errors, (d["errors"], errors[:4])
' || fail "errors reached the hook during the monkey run on floor $floor"
done
echo "seniorhighschool monkey: ok"
