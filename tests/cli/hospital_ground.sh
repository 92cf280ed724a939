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
# Drops where a finger finds them again: a sheet let go over the shut extinguisher door falls
# to the floor below it (not onto the extinguisher behind the door), a box let go over the tissue
# box falls to the floor (not onto the sheet in its slot), and a sheet let go under the ceiling
# lamp rests in front of the bench it would fall behind.
cat > drops.txt <<'S'
dragnode D_paper#2 S_extinguisherdoor 0.5
wait 1.5
dump door.json
dragnode D_medicalbox#1 S_carton 0.5
wait 1.5
dragnode D_paper#2 S_lamp@2 0.5
wait 1.5
S
"$TOWN" --headless --data drops --enter hospital --script drops.txt --dump drops.json
json door.json '
lst = d["savedLayouts"]["hospital"]["10"]["1"]
safe = next(e for e in lst if e["node"] == "S_safecabinet")
def has(l, name): return any(e["node"] == name or has(e.get("child", []), name) for e in l)
assert not has(safe.get("child", []), "D_paper"), "the sheet went behind the shut door"
assert any(e["node"] == "D_paper" and e["params"]["tag"] == 2 for e in lst), "the sheet is not on the floor"
' || fail "a sheet let go over the shut extinguisher door falls to the floor"
json drops.json '
lst = d["savedLayouts"]["hospital"]["10"]["1"]
def find(l, name, path=()):
    for e in l:
        if e["node"] == name: yield path, e
        yield from find(e.get("child", []), name, path + (e["node"],))
sheets = {e["params"].get("tag"): p for p, e in find(lst, "D_paper")}
assert "D_extinguisher" not in sheets[1] and sheets[1] == ("S_carton",), sheets
box = [(p, e) for p, e in find(lst, "D_medicalbox") if p == ()]
assert box, "the box did not fall to the floor"
bench = next(e for _, e in find(lst, "S_chair") if e["params"]["tag"] == 1)
sheet = next(e for p, e in find(lst, "D_paper") if p == () and e["params"]["tag"] == 2)
assert sheet["params"]["position"][1] < bench["params"]["position"][1], (sheet, bench)
assert sheet["params"]["z"] > bench["params"]["z"], (sheet, bench)
' || fail "drops over the door, the tissue box and under the lamp"
# The phone let go over the reception desk's glass partition, above the desk's top, goes onto
# the top behind it, not to the floor nor into the cabinet behind the desk.
cat > partition.txt <<'S'
scroll -1097
dragnode D_phone_base 512 305
wait 1.5
S
"$TOWN" --headless --data partition --enter hospital --params '{"nowIndex":1}' --script partition.txt --dump partition.json
json partition.json '
lst = d["savedLayouts"]["hospital"]["10"]["1"]
desk = next(e for e in lst if e["node"] == "S_desk3")
assert any(c["node"] == "D_phone_base" for c in desk.get("child", [])), desk
' || fail "the phone let go over the desk's glass partition lies on the desk"
echo "hospital ground: ok"
