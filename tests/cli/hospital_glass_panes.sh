# A glass pane of the medicine cabinet (floor 1) or the tooth cabinet (floor 2) slid open stays
# open at the next start, where the tap left it: what its cell holds is lifted out then. A tap
# shuts an open pane and opens a shut one, and the pane is built at the next start as left.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
pane_x() {  # the x of each pane with tag 2, in its cabinet's space
  json "$1" 'print(*[round(n["position"][0], 1) for n, _ in walk(d["nodes"]) if n["node"] == "S_glassdoor" and n["tag"] == 2])'
}
# The medicine box stands in the cell of the first row's pane 2, the toothbrush in the second's.
for run in "1 D_medicalbox S_glassdoor#1@2" "2 D_toothbrush S_glassdoor#2@2"; do
  read -r floor thing pane <<< "$run"
  P="{\"nowIndex\":$floor}"
  printf 'tapnode %s\nwait 1.5\n' "$pane" > open.txt
  "$TOWN" --headless --data "data$floor" --enter hospital --params "$P" --script open.txt --strict --dump open.json \
    || fail "floor $floor: the visit that opens pane 2"
  "$TOWN" --headless --data "data$floor" --enter hospital --params "$P" --frames 30 --strict --dump built.json \
    || fail "floor $floor: the next start"
  [ "$(pane_x open.json)" = "$(pane_x built.json)" ] \
    || fail "floor $floor: pane 2 is built where the tap left it: $(pane_x open.json) / $(pane_x built.json)"
  printf 'dragnode %s@1 300 120 0.6\nwait 1.5\n' "$thing" > take.txt
  "$TOWN" --headless --data "data$floor" --enter hospital --params "$P" --script take.txt --strict --dump taken.json \
    || fail "floor $floor: the visit that takes $thing out"
  [ "$(holder_of taken.json "$thing" 1)" = Strip ] \
    || fail "floor $floor: $thing is lifted out of the open cell: $(holder_of taken.json "$thing" 1)"
done
# The tooth cabinet's second-row pane 2, built open from the save: with the strip at -2766.4 it
# spans screen x 575 to 705 open (the adult standing before the cabinet covers its right part,
# so it is tapped on its left) and 447 to 577 shut, y 359 to 449. Shut, open, shut again.
cat > toggle.txt <<'S'
scroll -2766.4
wait 1
tap 590 404
wait 1.5
dump shut.json
tap 512 404
wait 1.5
dump reopened.json
tap 590 404
wait 1.5
S
row2() { json "$1" 'print([round(n["position"][0], 1) for n, _ in walk(d["nodes"]) if n["node"] == "S_glassdoor" and n["tag"] == 2][1])'; }
P='{"nowIndex":2}'
"$TOWN" --headless --data data2 --enter hospital --params "$P" --script toggle.txt --strict --dump toggled.json \
  || fail "floor 2: the visit that taps the open pane"
"$TOWN" --headless --data data2 --enter hospital --params "$P" --frames 30 --strict --dump again.json \
  || fail "floor 2: the start after the taps"
for step in "shut.json 113.4" "reopened.json 241.4" "toggled.json 113.4" "again.json 113.4"; do
  read -r file x <<< "$step"
  [ "$(row2 "$file")" = "$x" ] || fail "floor 2: pane 2 of the second row stands at $(row2 "$file") in $file, not $x"
done
echo "hospital glass panes: ok"
