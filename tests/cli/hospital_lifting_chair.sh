# A cup let go low over a lifting chair, over the stick between its seat and its base, goes onto
# the seat (as over the seat or the base), and a finger takes it off again; at the next start the
# chair holds it, gives it back to a finger, and takes it again over its stick.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
# With the strip at -3613 the seat of the chair of tag 2 spans screen x 442 to 512 above y 156, its
# stick hangs down to y 127.
low_over_stick() {  # X Y: take the cup to the floor in front, then let it go with its middle at X Y
  printf 'scroll -3613\nwait 1\ndragnode D_cup@2 300 60 0.5\nwait 1.5\ndump off-%s.json\n' "$1"
  printf 'scroll -3613\nwait 1\ndragnode D_cup@2 %s %s 0.5\nwait 1.5\ndump on-%s.json\n' "$1" "$2" "$1"
}
{
  printf 'dragnode D_cup@2 S_chairdown@2 0.5\nwait 1.5\n'
  low_over_stick 477 140
} > first.txt
{
  printf 'wait 0.5\ndump start.json\n'
  for p in "455 138" "488 145" "500 150"; do low_over_stick $p; done
} > next.txt
P='{"nowIndex":2}'
"$TOWN" --headless --data data --enter hospital --params "$P" --script first.txt --strict \
  || fail "the visit that lets the cup go over the stick"
"$TOWN" --headless --data data --enter hospital --params "$P" --script next.txt --strict \
  || fail "the next start"
[ "$(holder_of start.json D_cup 2)" = S_updownchair ] || fail "the chair does not hold the cup at the next start"
for x in 477 455 488 500; do
  [ "$(holder_of "off-$x.json" D_cup 2)" = Strip ] || fail "a finger does not take the cup off the chair ($x)"
  [ "$(holder_of "on-$x.json" D_cup 2)" = S_updownchair ] \
    || fail "the cup let go over the stick at x $x lies in $(holder_of "on-$x.json" D_cup 2), not on the seat"
done
echo "hospital lifting chair: ok"
