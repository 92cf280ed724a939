# The tooth cabinet's lower pane 2 slides open on a tap and shuts on a tap on what shows of it:
# no character stands in front of it. Played twice on one data folder (the panes keep no state,
# the floor keeps where its characters stand): each run opens and shuts the pane, and the adult
# in front of the cabinet stays where it stood.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > pane.txt <<'S'
wait 1
scroll -2730
wait 0.5
tap 548 404
wait 1.2
dump open.json
tap 676 404
wait 1.2
tap 548 404
wait 1.2
tap 700 440
wait 1.2
dump shut.json
S
# The lower pane 2's x in the cabinet, and the adult's place on the strip.
state='
pane = [n["position"][0] for n, p in walk(d["nodes"]) if n["node"] == "S_glassdoor" and n["tag"] == 2
        and n["position"][1] < 200 and p["node"] == "S_toothcabinet"]
adult = [n["position"] for n, p in walk(d["nodes"]) if n["node"] == "R_adult" and n["tag"] == 1 and p["node"] == "Strip"]
assert len(pane) == 1 and len(adult) == 1, (pane, adult)
'
for run in 1 2; do
  "$TOWN" --headless --data data --enter hospital --params '{"nowIndex":2}' --script pane.txt --strict --dump "end$run.json"
  json open.json "$state
assert abs(pane[0] - 241.4) < 0.5, ('run $run: the pane did not slide open', pane)
" || fail "run $run: a tap opens the lower pane"
  json shut.json "$state
assert abs(pane[0] - 113.4) < 0.5, ('run $run: a tap on the open pane did not shut it', pane)
assert [round(v) for v in adult[0]] == [3450, 40], ('run $run: the adult was lifted', adult)
" || fail "run $run: a tap on what shows of the open pane shuts it"
done
echo "hospital tooth pane: ok"
