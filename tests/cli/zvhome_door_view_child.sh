# The living-room door's outside view on the home's ground floor: a child let go over the middle
# of the view stands beside the door's bell, which hangs in front of the view, so a finger on the
# child's middle or head lifts it (not only its legs), in the visit and at the next start.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

P='{"nowIndex":1,"disableNewUserGuide":true}'
seat='tap 60 60
wait 1
dragnode R_child@2 S_door_out#1@2 0.5
wait 1.2
tap 60 60
wait 1'
# At strip x -3422 the bell hangs at screen x 497 to 527 from y 511 down. `at FILE` prints where
# the child in the view stands (its foot).
at() {
  json "$1" 'print(*[round(v) for v in next(n["world"] for n, p in walk(d["nodes"]) if n["node"] == "R_child" and p["node"] == "S_door_out")])'
}
empty() {
  json "$1" 'assert not [n for n, p in walk(d["nodes"]) if n["node"] == "R_child" and p["node"] == "S_door_out"]'
}
# Let go over the view's middle, the child stands at (487, 445.5): its middle at y 485.
cat > visit.txt <<S
scroll -3422
wait 0.5
$seat
dump seated.json
drag 487 485 800 150 0.6
wait 1.2
dump lifted.json
$seat
S
"$TOWN" --headless --data data --enter zvhome --params "$P" --script visit.txt --strict --dump left.json \
  || fail "the first visit"
[ "$(at seated.json)" = "487 446" ] || fail "the child stands in the view beside the bell: $(at seated.json)"
empty lifted.json || fail "a finger on its middle lifts it out of the view"
read -r x y <<< "$(at left.json)" || fail "seated again before leaving"
python3 -c "import sys; x = float(sys.argv[1]); sys.exit(0 if x + 10 <= 497 or x - 10 >= 527 else 1)" "$x" \
  || fail "seated again clear of the bell: x $x"
printf 'scroll -3422\nwait 0.5\ndrag %s %s 800 150 0.6\nwait 1.2\n' "$x" "$((y + 70))" > next.txt
"$TOWN" --headless --data data --enter zvhome --params "$P" --script next.txt --strict --dump next.json \
  || fail "the next visit"
empty next.json || fail "at the next start a finger on its head lifts it out of the view"
echo "zvhome door view child: ok"
