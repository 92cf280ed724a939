# The ground floor played and found again: two tickets drawn, the ambulance door shut, the
# washroom door opened, a character measured and one scanned with the ultrasound probe; the
# next run finds each of them as left.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'S'
tapnode S_numbermachine
wait 1
tapnode S_numbermachine
wait 1
tapnode S_ambulance_door
wait 1
tapnode S_toilet_door
wait 1
dragnode R_zv S_measurement 0.5
wait 1
tapnode S_dustbin
wait 1
scroll 4300
wait 1
dragnode R_zvMother 330 150 0.5
wait 1
dragnode S_bsuperhead R_zvMother 1
wait 1
S
"$TOWN" --headless --data data --enter hospital --script play.txt --dump play.json
json play.json '
probe = [r["op"] for r in d["sounds"]["records"] if r["id"] == "sfx26102011"]
assert probe[:1] == ["start"] and "seek" in probe, probe
' || fail "ultrasound probe did not work"
"$TOWN" --headless --data data --enter hospital --frames 30 --dump again.json
json again.json '
lst = d["savedLayouts"]["hospital"]["10"]["1"]
def find(l, name):
    for e in l:
        if e["node"] == name: yield e
        yield from find(e.get("child", []), name)
machine = next(find(lst, "S_numbermachine"))
assert machine["params"]["number"] == 3, machine
assert next(find(lst, "S_ambulance_door"))["params"]["status"] == 2
assert next(find(lst, "S_toilet_door"))["params"]["status"] == 1
board = next(find(lst, "S_measurement"))
assert "posY" in board["params"], board
assert any(c["node"] == "R_zv" for c in board.get("child", [])), "character not on the measure"
assert next(find(lst, "S_dustbin"))["params"]["isOpen"] is False, "dustbin lid not kept shut"
probe = next(find(lst, "S_bsuper"))["child"]
assert [c["node"] for c in probe] == ["S_bsuperhead"] and probe[0]["params"]["position"] == [95, 120], probe
assert d["errors"] == 0
' || fail "ground floor states kept across runs"
"$TOWN" --check-layouts > all-check.txt || true
# Only the hospital's section: other packages may name classes of the same name.
awk '/^market_/ {h = ($1 == "market_hospital:")} h' all-check.txt > check.txt
for cls in S_ambulance S_ambulance_door S_balance S_numbermachine S_queuing S_register S_measurement \
           S_pointer S_curtain1_1 S_desk1 S_desk2 S_desk3 S_desk4 S_floor1cabinet S_floor1cabinet2 \
           S_floor1cabinet3 S_glassdoor S_extinguisherdoor S_safecabinet S_shelf S_stool S_toilet_door \
           S_bsuper S_bsuperhead S_dustbin S_hole S_water_fountain; do
  if grep -q "unknown class $cls\$" check.txt; then fail "$cls unknown to the layouts"; fi
done
echo "hospital ground: ok"
