# A glass pane of the medicine cabinet (floor 1) or the tooth cabinet (floor 2) slid open stays
# open at the next start, where the tap left it: what its cell holds is lifted out then.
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
echo "hospital glass panes: ok"
