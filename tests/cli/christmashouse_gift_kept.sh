# Gifts are never thrown away: the child picks the city centre in the crystal ball (the third
# bubble of its second group, which no place of the game stands for) and taps the sleigh; after
# the flight the three gifts are still on the sleigh, saved, nothing is in the drop list, the
# log says why and the place is open again. A second run on the same data folder does the same
# with the same three gifts; then a delivery to the pet shop sends those three.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

kept='
top = d["savedLayouts"]["christmashouse"]["32"]["1"]
sleigh = next(e for e in top if e["node"] == "S_carriage")
boxes = [e for e in sleigh.get("child", []) if e["node"] == "D_packingbox"]
sent = d["storage"].get("MARKET_DIY_ROLE_DISCARD_DATA") or []
why = [l for l in d["log"] if "gift not sent, the building has no place" in l]
'
printf 'wait 4.5\ntapnode S_crystalball_frame#3\nwait 1.5\ntapnode S_carriage\nwait 30\n' > city.txt
for run in 1 2; do
  "$TOWN" --headless --data data --enter christmashouse --script city.txt --dump city$run.json
  json city$run.json "$kept
assert [l for l in d['log'] if l.startswith('点击建筑')] == ['点击建筑\tcitycenter']
assert len(boxes) == 3 and all(b['child'][0]['node'] == 'D_toy' for b in boxes), boxes
assert sent == [], sent
assert len(why) == 1, why
assert d['mainLayer']['_noTouch'] is False and d['errors'] == 0, d['mainLayer']
" || fail "run $run: the gifts for the city centre stay on the sleigh, with the log line"
done
printf 'tapnode S_crystalball_frame#3\nwait 1.5\ntapnode S_carriage\nwait 30\n' > pets.txt
"$TOWN" --headless --data data --enter christmashouse --script pets.txt --dump pets.json
json pets.json "$kept
assert len(boxes) == 0 and len(sent) == 3 and all(e['sceneId'] == 23 for e in sent), (boxes, sent)
" || fail "the kept gifts go to the pet shop"
echo "christmashouse gifts kept: ok"
