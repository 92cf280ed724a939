# Props answer and land where the child sees them: a marker lying turned on the pen tray is
# lifted at its tip; the baseball bat let go over the lower part of the classroom's wall cabinet
# stands on the cabinet, a tape over the study chair's seat lies on the seat; the plant let go
# over the club window's shelf stays on the shelf.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
parents() {  # parents CLASS TAG: the classes holding each such node in the dump
  json "$1" "
def find(n, par=None):
    if n['node'] == '$2' and n['tag'] == $3: yield par
    for c in n.get('children', []): yield from find(c, n['node'])
print(' '.join(find(d['nodes'])))"
}

cat > pen.txt <<'S'
wait 0.5
drag 263 346 500 120 0.5    # the top marker's tip, over the eraser beside the wall shelf
wait 1.5
S
"$TOWN" --headless --data data1 --enter seniorhighschool --script pen.txt --strict --dump pen.json || fail "the pen script"
[ "$(parents pen.json D_eraser 2)" = S_whiteboard_shelf ] || fail "the eraser stays on the tray"
[ "$(parents pen.json D_pen 9)" != S_whiteboard_shelf ] || fail "the marker is lifted at its tip"

cat > bat.txt <<'S'
scroll -685
wait 1
dragnode D_baseball_bat 618.7 288.3    # its middle over the cabinet's right end, its foot below it
wait 1.5
S
"$TOWN" --headless --data data2 --enter seniorhighschool --script bat.txt --strict --dump bat.json || fail "the bat script"
[ "$(parents bat.json D_baseball_bat 2)" = S_cabinet2 ] || fail "the bat stands on the wall cabinet"

cat > tape.txt <<'S'
wait 0.5
dragnode D_tape@5 S_chair_top    # its middle over the study chair's seat, its foot below it
wait 1.5
S
"$TOWN" --headless --data data4 --enter seniorhighschool --script tape.txt --strict --dump tape.json || fail "the tape script"
[ "$(parents tape.json D_tape 5)" = S_chair_top ] || fail "the tape lies on the study chair's seat"

cat > plant.txt <<'S'
wait 0.5
dragnode D_plant@43 S_window_shelf
wait 1.5
S
"$TOWN" --headless --data data3 --enter seniorhighschool --params '{"nowIndex":2}' --script plant.txt --strict \
  --dump plant.json || fail "the plant script"
[ "$(parents plant.json D_plant 43)" = S_window_shelf ] || fail "the plant stays on the window shelf"
echo "seniorhighschool drops: ok"
