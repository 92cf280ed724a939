# Random play on each floor of the hotel (floor 2 also in furnishing mode): no error at the
# script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

run_monkey() {  # name params script
  set +e
  "$TOWN" --headless --data "data-$1" --enter diyhotel --params "$2" ${3:+--script "$3"} --monkey 1500 --strict \
    --dump "$1.json" 2> "$1.err"
  local rc=$?
  set -e
  if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" "$1.err"; then
    head -40 "$1.err" >&2
    fail "sanitizer report during the $1 monkey"
  fi
  [ $rc -eq 0 ] || { tail -20 "$1.err" >&2; fail "$1 monkey ended with exit code $rc"; }
  json "$1.json" '
errors = [l for l in d["log"] if l.startswith("[ERROR]")]
assert d["errors"] == 0 and not errors, (d["errors"], errors[:4])
' || fail "errors reached the hook during the $1 monkey"
}

printf 'wait 1\ntap 964 618\nwait 0.5\n' > open.txt
run_monkey f1 '{"nowIndex":1,"nowBgPoint":[-3000,0]}'
run_monkey f2 '{"nowIndex":2,"nowBgPoint":[-1500,0]}'
run_monkey f2diy '{"nowIndex":2}' open.txt
run_monkey f3 '{"nowIndex":3,"nowBgPoint":[-2900,0]}'
echo "diy hotel monkey: ok"
