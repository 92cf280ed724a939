# The DIY hotel's rooftop: the pool's extent reaches behind the sofa on its deck. A baby let go
# over the sofa's back sits on the sofa (the pool behind takes nothing over a fixture in front
# of it), and a finger on its middle lifts it, in the visit and at the next start; a baby let go
# over the open water still floats in the pool.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
S="--set HOST_FESTIVAL=none"
P='{"nowIndex":3}'

drop() {  # drop NAME X Y: a baby from the role bar let go at (X, Y) over the strip at x -2300
  printf 'wait 1.5\nscroll -2300\nwait 1\ntap 60 60\nwait 1\ndragnode R_baby@2 %s %s\nwait 2\ntap 60 60\nwait 1\n' "$2" "$3"
}
lift="drag 482 222 800 120 0.6
wait 2"
# Lifted, the baby stands on the deck at (800, 75); from there it is seated again.
{ drop sofa 482 257; echo "dump sat.json"; echo "$lift"; echo "dump lifted.json"
  printf 'drag 800 120 482 257 0.6\nwait 2\n'; } > sofa.txt
"$TOWN" --headless --data data $S --enter diyhotel --params "$P" --script sofa.txt --strict --dump left.json \
  || fail "the sofa run"
[ "$(holder_of sat.json R_baby 2)" = S_sofa ] || fail "the baby let go over the sofa's back sits on it: $(holder_of sat.json R_baby 2)"
[ "$(holder_of lifted.json R_baby 2)" != S_sofa ] || fail "a finger on its middle lifts the baby off the sofa"
[ "$(holder_of left.json R_baby 2)" = S_sofa ] || fail "the baby sits on the sofa again"
printf 'wait 1.5\nscroll -2300\nwait 1\n%s\ndump next.json\n' "$lift" > next.txt
"$TOWN" --headless --data data $S --enter diyhotel --params "$P" --script next.txt --strict || fail "the next start"
[ "$(holder_of next.json R_baby 2)" != S_sofa ] || fail "at the next start a finger on its middle lifts the baby off the sofa"

{ drop water 1200 250; echo "dump water.json"; } > water.txt
"$TOWN" --headless --data data-water $S --enter diyhotel --params "$P" --script water.txt --strict || fail "the water run"
[ "$(holder_of water.json R_baby 2)" = S_swimming_pool ] || fail "a baby let go over the water floats in the pool"
echo "diy hotel pool and sofa: ok"
