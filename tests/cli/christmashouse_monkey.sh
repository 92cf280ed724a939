# A random play in the Christmas house: taps and drags anywhere on the screen raise no error at the
# script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

set +e
"$TOWN" --headless --data data --enter christmashouse --monkey 3000 --strict --dump monkey.json 2> err.txt
rc=$?
set -e
if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" err.txt; then
  head -40 err.txt >&2
  fail "sanitizer report during the monkey run"
fi
[ $rc -eq 0 ] || { tail -20 err.txt >&2; fail "monkey run ended with exit code $rc"; }
json monkey.json '
errors = [l for l in d["log"] if l.startswith("[ERROR]")]
assert d["errors"] == 0 and not errors, (d["errors"], errors[:4])
' || fail "errors reached the hook during the monkey run"
echo "christmashouse monkey: ok"
