# The restaurant's long bench on the mall's third floor seats a character under the tables'
# menus, which are shown from the start: a finger on the sitter's upper body lifts it off the
# bench, in the visit it was seated in and at the next start, when it is built from the save.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# At strip x -3803 the bench's second seat lies at screen x 592; the child seated there shows
# its upper body around y 367, under the menu of the left table.
seat='tap 60 60
wait 1
dragnode R_child@2 592 549 0.5
wait 1.2
tap 60 60
wait 1'
lift='drag 592 367 850 150 0.6
wait 1.2'
cat > visit.txt <<S
scroll -3803
wait 0.5
$seat
dump seated.json
$lift
dump lifted.json
scroll -3803
wait 0.5
$seat
S
"$TOWN" --headless --data data --enter luxurymall --params '{"nowIndex":3}' --script visit.txt --strict \
  --dump left.json || fail "the first visit"
[ "$(holder_of seated.json R_child 2)" = S_long_chair ] || fail "the child sits on the bench: $(holder_of seated.json R_child 2)"
[ "$(holder_of lifted.json R_child 2)" = Strip ] || fail "a finger on its body lifts it off: $(holder_of lifted.json R_child 2)"
[ "$(holder_of left.json R_child 2)" = S_long_chair ] || fail "seated again before leaving: $(holder_of left.json R_child 2)"
printf 'scroll -3803\nwait 0.5\n%s\n' "$lift" > next.txt
"$TOWN" --headless --data data --enter luxurymall --params '{"nowIndex":3}' --script next.txt --strict \
  --dump next.json || fail "the next visit"
[ "$(holder_of next.json R_child 2)" = Strip ] || fail "at the next start it is lifted off: $(holder_of next.json R_child 2)"
echo "luxurymall bench under the menus: ok"
