# Random taps and drags on the home's upper floor: 20,000 events from where the floor opens, then
# shorter runs that start in the kids' room and in the parents' bedroom. No script error may
# reach the hook, and the sanitizers (when built in) must stay silent.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

monkey() {  # name params events
  set +e
  "$TOWN" --headless --data "data-$1" --enter zvhome --params "$2" --monkey "$3" --strict \
    --dump "$1.json" 2> "$1.err"
  local rc=$?
  set -e
  if grep -qE "AddressSanitizer|LeakSanitizer|runtime error:" "$1.err"; then
    cat "$1.err" >&2
    fail "$1: sanitizer report"
  fi
  [ $rc -eq 0 ] || { tail -n 40 "$1.err" >&2; fail "$1: exit code $rc"; }
  json "$1.json" '
assert d["errors"] == 0, d["errors"]
errors = [l for l in d["log"] if l.startswith("[ERROR]")]
assert not errors, errors[:4]
assert d["scene"]["name"] == "zvhome", d["scene"]
' || fail "$1: errors at the hook"
}

monkey upper '{"nowIndex":2}' 20000
monkey kids '{"nowIndex":2,"nowBgPoint":[-3700,0]}' 5000
monkey bedroom '{"nowIndex":2,"nowBgPoint":[-900,0]}' 3000
echo "zvhome upper monkey: ok"
