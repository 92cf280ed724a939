# A random play of the snack street, from its left end, from the ice-cream corner and the
# hot-dog cart, and from the pizza stall (5,000 taps and drags in all), must raise no error at
# the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

run_monkey() {  # name events params
  set +e
  "$TOWN" --headless --data "$1" --enter snackstreet --params "$3" --monkey "$2" --strict --dump "$1.json" 2> "$1.err"
  rc=$?
  set -e
  if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" "$1.err"; then
    head -40 "$1.err" >&2
    fail "$1: sanitizer report during the monkey run"
  fi
  [ $rc -eq 0 ] || { tail -20 "$1.err" >&2; fail "$1: monkey run ended with exit code $rc"; }
  json "$1.json" '
errors = [l for l in d["log"] if l.startswith("[ERROR]")]
assert d["errors"] == 0 and not errors, (d["errors"], errors[:4])
' || fail "$1: errors reached the hook during the monkey run"
}
run_monkey left 1700 '{}'
run_monkey stalls 1700 '{"nowBgPoint":[-2100,0]}'
run_monkey pizza 1600 '{"nowBgPoint":[-4500,0]}'
echo "snackstreet monkey: ok"
