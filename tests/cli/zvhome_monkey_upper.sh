# Random taps and drags on the home's upper floor: 20,000 events from where the floor opens, then
# short runs from several seeds that start in the kids' room, the parents' bedroom and at the
# wardrobe (short, so that most of their events land there before a tap on the back button takes
# the run out to the hub). No script error may reach the hook, and the sanitizers (when built in)
# must stay silent.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

monkey() {  # name params events [seed]
  set +e
  "$TOWN" --headless --data "data-$1" --seed "${4:-1}" --enter zvhome --params "$2" \
    --monkey "$3" --strict --dump "$1.json" 2> "$1.err"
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
' || fail "$1: errors at the hook"
}

monkey upper '{"nowIndex":2}' 20000
for seed in 2 3 4; do
  monkey "kids$seed" '{"nowIndex":2,"nowBgPoint":[-3700,0]}' 500 "$seed"
  monkey "bed$seed" '{"nowIndex":2,"nowBgPoint":[-4200,0]}' 500 "$seed"
  monkey "parents$seed" '{"nowIndex":2,"nowBgPoint":[-900,0]}' 500 "$seed"
  monkey "wardrobe$seed" '{"nowIndex":2,"nowBgPoint":[-1500,0]}' 500 "$seed"
done
echo "zvhome upper monkey: ok"
