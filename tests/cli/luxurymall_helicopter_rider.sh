# The rooftop helicopter of the mall's third floor: with its door open a character seated in
# the cabin is taken out by a finger on its body, which the open door shows over; the door,
# saved open, opens again at the next start, and its rider is taken out again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# At strip x -4570 the first seat lies at screen x 618, the open door's picture over it.
seat='tap 60 60
wait 1
dragnode R_child@2 600 300 0.5
wait 1.2
tap 60 60
wait 1'
lift='drag 618 240 300 300 0.6
wait 1.2'
cat > visit.txt <<S
scroll -4570
wait 0.5
tapnode S_helicopter_door
wait 1.5
$seat
dump seated.json
$lift
dump lifted.json
$seat
S
"$TOWN" --headless --data data --enter luxurymall --params '{"nowIndex":3}' --script visit.txt --strict \
  --dump left.json || fail "the first visit"
[ "$(holder_of seated.json R_child 2)" = S_helicopter ] || fail "the child rides: $(holder_of seated.json R_child 2)"
[ "$(holder_of lifted.json R_child 2)" = Strip ] || fail "a finger on it takes it out: $(holder_of lifted.json R_child 2)"
[ "$(holder_of left.json R_child 2)" = S_helicopter ] || fail "seated again before leaving"
json lifted.json '
door = next(n for n, _ in walk(d["nodes"]) if n["node"] == "S_helicopter_door")
assert door["status"] == 2, door["status"]' || fail "taking the rider out leaves the door open"
printf 'scroll -4570\nwait 1.5\n%s\n' "$lift" > next.txt
"$TOWN" --headless --data data --enter luxurymall --params '{"nowIndex":3}' --script next.txt --strict \
  --dump next.json || fail "the next visit"
[ "$(holder_of next.json R_child 2)" = Strip ] || fail "at the next start it is taken out: $(holder_of next.json R_child 2)"
echo "luxurymall helicopter rider: ok"
