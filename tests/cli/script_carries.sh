# A `dragnode` line passes only when its finger carries what it names: the manor's table lamp,
# part of its hanger, is lifted by no finger, so the line fails and is named (dragged to a point
# or to itself); a cup a finger lifts passes.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# cases: NAME SCENE PARAMS LINE EXPECT (EXPECT "ok" or the words the error must hold)
while IFS='|' read -r name scene params line expect; do
  [ -n "$name" ] || continue
  printf 'wait 1\n%s\nwait 1\n' "$line" > "$name.txt"
  set +e
  "$TOWN" --headless --data "data-$name" --enter "$scene" --params "$params" --script "$name.txt" \
    --dump "$name.json" 2> "$name.err"
  rc=$?
  set -e
  if [ "$expect" = ok ]; then
    [ $rc -eq 0 ] || { cat "$name.err" >&2; fail "$name: '$line' must pass"; }
  else
    [ $rc -eq 1 ] || fail "$name: '$line' exits $rc, not 1"
    grep -q "line 2: .*$expect" "$name.err" || { cat "$name.err" >&2; fail "$name: the error does not name line 2 ($expect)"; }
  fi
done <<'CASES'
lamp|diycountrysidemanor|{"nowIndex":1}|dragnode D_tablelamp 500 300 0.5|lifts nothing: D_tablelamp stays
lamp-to-node|diycountrysidemanor|{"nowIndex":1}|dragnode D_tablelamp D_tablelamp 0.5|lifts nothing
cup|hospital|{"nowIndex":2}|dragnode D_cup 512 300 0.5|ok
CASES

echo "script carries: ok"
