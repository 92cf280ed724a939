# A glass pane of the medicine cabinet (floor 1) or the tooth cabinet (floor 2) keeps no state: a
# pane slid open starts shut at the next start, where the layout puts it, and what its cell holds
# is still there and is lifted out once the pane is slid open again. A tap opens a shut pane and
# shuts an open one.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
pane_x() {  # the x of each pane with tag 2, in its cabinet's space
  json "$1" 'print(*[round(n["position"][0], 1) for n, _ in walk(d["nodes"]) if n["node"] == "S_glassdoor" and n["tag"] == 2])'
}
# The medicine box stands in the cell of the first row's pane 2, the toothbrush in the second's.
for run in "1 D_medicalbox S_glassdoor#1@2" "2 D_toothbrush S_glassdoor#2@2"; do
  read -r floor thing pane <<< "$run"
  P="{\"nowIndex\":$floor}"
  "$TOWN" --headless --data "data$floor" --enter hospital --params "$P" --frames 30 --strict --dump start.json \
    || fail "floor $floor: the first start"
  printf 'tapnode %s\nwait 1.5\n' "$pane" > open.txt
  "$TOWN" --headless --data "data$floor" --enter hospital --params "$P" --script open.txt --strict --dump open.json \
    || fail "floor $floor: the visit that opens pane 2"
  [ "$(pane_x open.json)" != "$(pane_x start.json)" ] || fail "floor $floor: the tap slides pane 2 open"
  printf 'tapnode %s\nwait 1.5\ndragnode %s@1 300 120 0.6\nwait 1.5\n' "$pane" "$thing" > take.txt
  "$TOWN" --headless --data "data$floor" --enter hospital --params "$P" --script take.txt --strict --dump taken.json \
    || fail "floor $floor: the next visit, which opens pane 2 again and takes $thing out"
  [ "$(holder_of taken.json "$thing" 1)" = Strip ] \
    || fail "floor $floor: $thing is lifted out of the cell opened again: $(holder_of taken.json "$thing" 1)"
  "$TOWN" --headless --data "data$floor" --enter hospital --params "$P" --frames 30 --strict --dump built.json \
    || fail "floor $floor: the third start"
  [ "$(pane_x built.json)" = "$(pane_x start.json)" ] \
    || fail "floor $floor: pane 2 starts shut where the layout puts it: $(pane_x built.json) / $(pane_x start.json)"
done
# The tooth cabinet's second-row pane 2: with the strip at -2766.4 it spans screen x 447 to 577
# shut and 575 to 705 open, y 359 to 449 (the adult standing before the cabinet covers the open
# pane's right part, so it is tapped on its left). Open, shut, open again in one visit.
cat > toggle.txt <<'S'
scroll -2766.4
wait 1
tap 512 404
wait 1.5
dump opened.json
tap 590 404
wait 1.5
dump shut.json
tap 512 404
wait 1.5
S
row2() { json "$1" 'print([round(n["position"][0], 1) for n, _ in walk(d["nodes"]) if n["node"] == "S_glassdoor" and n["tag"] == 2][1])'; }
"$TOWN" --headless --data data3 --enter hospital --params '{"nowIndex":2}' --script toggle.txt --strict --dump toggled.json \
  || fail "floor 2: the visit that taps the pane"
for step in "opened.json 241.4" "shut.json 113.4" "toggled.json 241.4"; do
  read -r file x <<< "$step"
  [ "$(row2 "$file")" = "$x" ] || fail "floor 2: pane 2 of the second row stands at $(row2 "$file") in $file, not $x"
done
echo "hospital glass panes: ok"
