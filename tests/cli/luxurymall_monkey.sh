# A short random play on each floor of the mall: taps and drags anywhere on the screen raise no
# error at the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

for f in 1 2 3; do
  set +e
  "$TOWN" --headless --data data --enter luxurymall --params "{\"nowIndex\":$f}" --monkey 1500 --strict \
    --dump monkey$f.json 2> err$f.txt
  rc=$?
  set -e
  if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" err$f.txt; then
    head -40 err$f.txt >&2
    fail "sanitizer report during the monkey run on floor $f"
  fi
  [ $rc -eq 0 ] || { tail -20 err$f.txt >&2; fail "monkey run on floor $f ended with exit code $rc"; }
  json monkey$f.json '
errors = [l for l in d["log"] if l.startswith("[ERROR]")]
assert d["errors"] == 0 and not errors, (d["errors"], errors[:4])
' || fail "errors reached the hook during the monkey run on floor $f"
done
echo "luxurymall monkey: ok"
