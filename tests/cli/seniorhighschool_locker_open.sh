# A locker of the school's corridor left open: the open door stands at the compartment's right
# side, in the visit it was opened in and when the floor is built again from the save at the
# next start, so a finger on the hat inside lifts the hat (in the visit it is let go where it
# lay, back in the compartment; at the next start it is taken out), and the door stays open.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

door() {  # the status of locker door 4
  json "$1" 'print(next(n["status"] for n, _ in walk(d["nodes"]) if n["node"] == "S_grid_door" and n["tag"] == 4))'
}
# At strip x -979.2 the hat of compartment 4 stands at screen x 511 from y 290 up.
lift='drag 511 305 700 100 0.6
wait 1.2'
printf 'tapnode S_grid_door@4\nwait 1\ndump open.json\ndrag 511 305 514 305 0.4\nwait 1.2\ndump back.json\n' > open.txt
"$TOWN" --headless --data data --enter seniorhighschool --params '{"nowIndex":1}' --script open.txt --strict \
  || fail "the opening run"
json open.json 'assert abs(d["strip"]["x"] + 979.2) < 0.5, d["strip"]' || fail "the door is tapped at strip x -979.2"
[ "$(door open.json)" = 1 ] || fail "the tap opens the door"
[ "$(door back.json)" = 1 ] && [ "$(holder_of back.json D_hat 88)" = S_grid ] \
  || fail "the hat lifted and let go where it lay is back in the open compartment: $(holder_of back.json D_hat 88)"
printf 'scroll -979.2\nwait 0.5\n%s\ndump next.json\n' "$lift" > next.txt
"$TOWN" --headless --data data --enter seniorhighschool --params '{"nowIndex":1}' --script next.txt --strict \
  || fail "the next run"
[ "$(door next.json)" = 1 ] || fail "at the next start the door stays open"
[ "$(holder_of next.json D_hat 88)" != S_grid ] || fail "at the next start the hat is lifted: $(holder_of next.json D_hat 88)"
echo "seniorhighschool open locker: ok"
