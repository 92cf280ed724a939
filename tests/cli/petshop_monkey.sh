# A random play in the pet shop, once at the garden end and once in the grooming room: taps
# and drags anywhere raise no error at the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

for start in 0 -4176; do
  set +e
  "$TOWN" --headless --data "data$start" --enter Petshop --params "{\"nowBgPoint\":[$start,0]}" \
    --monkey 2500 --strict --dump monkey.json 2> err.txt
  rc=$?
  set -e
  if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" err.txt; then
    head -40 err.txt >&2
    fail "sanitizer report during the monkey run from $start"
  fi
  [ $rc -eq 0 ] || { tail -20 err.txt >&2; fail "monkey run from $start ended with exit code $rc"; }
  json monkey.json '
errors = [l for l in d["log"] if l.startswith("[ERROR]")]
assert d["errors"] == 0 and not errors, (d["errors"], errors[:4])
' || fail "errors reached the hook during the monkey run from $start"
done
echo "petshop monkey: ok"
