# Random play in each DIY place, in play and in furnishing mode: no error at the script error
# hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

run_monkey() {  # name scene params script
  set +e
  "$TOWN" --headless --data "data-$1" --enter "$2" --params "$3" ${4:+--script "$4"} --monkey 2500 --strict \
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

printf 'wait 0.5\ntap 964 618\nwait 0.5\n' > open.txt
run_monkey room diyroom '{}'
run_monkey furnish diyroom '{}' open.txt
run_monkey room02 diyroom02 '{}' open.txt
run_monkey house diyroom '{"isDiyhouse":true}' open.txt
echo "diy monkey: ok"
