# The upper floor played and found again: the CT door slid open, a film printed, a ward lamp
# switched, a character laid on the CT bed and an oxygen mask put on another one's face; the
# next run finds the door, film, lamp and bed as left; what is let go over the CT room's and the
# anteroom's holders is found and taken again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'S'
tapnode S_ct_door
wait 1
tapnode S_ct_printer
wait 2
tapnode S_lamp2
wait 1
dragnode R_zvMother S_ct_bed 0.5
wait 1
dragnode S_oxygen_mask R_child 0.5
wait 1
S
"$TOWN" --headless --data data --enter hospital --params '{"nowIndex":2}' --script play.txt --dump play.json
json play.json '
def worn(n, path):
    if not isinstance(n, dict): return False
    here = path + [n.get("node")]
    if n.get("node") == "S_oxygen_mask" and here[-3:-1] == ["R_child", "PartNode"]: return True
    return any(worn(c, here) for c in n.get("children", []))
assert worn(d["nodes"], []), "the oxygen mask is not on the character"
' || fail "oxygen mask not worn"
"$TOWN" --headless --data data --enter hospital --params '{"nowIndex":2}' --frames 30 --dump again.json
json again.json '
lst = d["savedLayouts"]["hospital"]["10"]["2"]
def find(l, name):
    for e in l:
        if e["node"] == name: yield e
        yield from find(e.get("child", []), name)
assert next(find(lst, "S_ct_door"))["params"]["status"] == -1
assert len(list(find(lst, "D_ct_film"))) == 2, "no film printed"
lamp = next(e for e in find(lst, "S_lamp2") if e["params"].get("name") == "bedLamp1")
assert lamp["params"]["isBright"] is True, lamp
bed = next(find(lst, "S_ct_bed"))
assert any(c["node"] == "R_zvMother" for c in bed.get("child", [])), "character not on the CT bed"
assert d["errors"] == 0
' || fail "upper floor states kept across runs"
# The folded tray table unfolds on a tap on its foot, which stands beside the folded board.
cat > tray.txt <<'S'
tapnode S_bed_desk
wait 1
tap 559 212
wait 1
S
"$TOWN" --headless --data tray --enter hospital --params '{"nowIndex":2}' --script tray.txt --dump tray.json
json tray.json '
lst = d["savedLayouts"]["hospital"]["10"]["2"]
def find(l, name):
    for e in l:
        if e["node"] == name: yield e
        yield from find(e.get("child", []), name)
assert next(find(lst, "S_bed_desk"))["params"]["status"] == 1, "the folded table did not unfold"
' || fail "the folded tray table unfolds on its foot"
# A sheet let go over the bedside cabinet's top, low over its front edge, is set on the top.
cat > top.txt <<'S'
dragnode D_paper S_bed_cabinet_table 0.5
wait 1.5
S
"$TOWN" --headless --data top --enter hospital --params '{"nowIndex":2}' --script top.txt --dump top.json
json top.json '
lst = d["savedLayouts"]["hospital"]["10"]["2"]
cab = next(e for e in lst if e["node"] == "S_bed_cabinet")
top = next(c for c in cab["child"] if c["node"] == "S_bed_cabinet_table")
assert any(c["node"] == "D_paper" for c in top.get("child", [])), top
' || fail "a sheet let go over the bedside cabinet lies on its top"
# Every item let go over the CT room's and the anteroom's fixtures is found and taken again: the
# baby let go over the light box rests on the floor beside the sticker bar's button, lies on the
# CT bed and is lifted off it through the gantry, is refused by the robot waiter's plate and rests
# beside the role bar's button, and sits down on a lifting chair let go over its base; a cup let
# go over desk 4 beside the sink desk stays in sight, goes onto the sink desk, fills under its
# tap, and goes onto the other lifting chair's seat let go over its base; the film let go over
# the shelf's right end lies on its board. The mother is first taken over to the dental chair,
# out of the baby's way.
cat > holders.txt <<'S'
dragnode R_zvMother S_chair 0.5
wait 2
dragnode R_baby@1 S_ct_view 0.5
wait 2
dump view.json
dragnode R_baby@1 S_ct_bed 0.5
wait 2
dump bed.json
dragnode R_baby@1 S_robotPlate 0.5
wait 2
dump plate.json
dragnode R_baby@1 S_chairdown@2 0.5
wait 2
dump chair.json
dragnode D_cup S_desk_4 0.5
wait 1.5
scroll -3786
wait 1
dragnode D_cup 540 300 0.5
wait 1.5
dump desk4.json
dragnode D_cup S_desk_5 0.5
wait 1.5
tapnode S_tap#2@1
wait 1.5
tapnode S_tap#2@1
wait 1.5
dump desk5.json
dragnode D_cup S_chairdown@1 0.5
wait 1.5
scroll -4445
wait 1
dragnode D_ct_film 605 190 0.5
wait 1.5
dump shelf.json
dragnode D_ct_film S_ct_view 0.5
wait 1.5
S
"$TOWN" --headless --data holders --enter hospital --params '{"nowIndex":2}' --script holders.txt --dump end.json
holder_of() {  # FILE NODE TAG: the class of the node that holds it, and its strip x
  python3 -c "import json,sys; d=json.load(open(sys.argv[1]))
$JSON_PRELUDE
stripx = -d['strip']['x']
for n, p in walk(d['nodes']):
    if n['node'] == sys.argv[2] and n.get('tag') == int(sys.argv[3]) and p and 'Fixed' not in p['node'] and p['node'] != 'RoleScrollview':
        print(p['node'], round(n['world'][0] + stripx)); break" "$@"
}
read -r at x <<< "$(holder_of view.json R_baby 1)"
[ "$at" = Strip ] && [ "$x" -gt 5300 ] || fail "the baby let go over the light box rests at $at $x"
[ "$(holder_of bed.json R_baby 1 | cut -d' ' -f1)" = S_ct_bed ] || fail "the baby was not lifted and laid on the CT bed"
read -r at x <<< "$(holder_of plate.json R_baby 1)"
[ "$at" = Strip ] && [ "$x" -lt 400 ] || fail "the baby was not lifted off the CT bed, or rests at $at $x past the plate"
[ "$(holder_of chair.json R_baby 1 | cut -d' ' -f1)" = S_updownchair ] || fail "the baby was not lifted from beside the role button onto the lifting chair"
[ "$(holder_of desk4.json D_cup 2 | cut -d' ' -f1)" = S_desk_4 ] || fail "the cup is not on desk 4"
[ "$(holder_of desk5.json D_cup 2 | cut -d' ' -f1)" = S_desk_5 ] || fail "the cup was not lifted from desk 4 onto the sink desk"
json desk5.json '
lst = d["savedLayouts"]["hospital"]["10"]["2"]
def find(l):
    for e in l:
        if e["node"] == "D_cup": yield e
        yield from find(e.get("child", []))
assert next(find(lst))["params"].get("colorId") == 4, "the cup on the sink desk did not fill"
' || fail "the sink desk's tap fills the cup standing on it"
[ "$(holder_of shelf.json D_ct_film 1 | cut -d' ' -f1)" = S_cabinet_ct ] || fail "the film let go over the shelf's right end is not on it"
json end.json '
holders = {n["node"]: p["node"] for n, p in walk(d["nodes"]) if n["node"] in ("D_cup", "D_ct_film") and p}
assert holders == {"D_cup": "S_updownchair", "D_ct_film": "S_ct_view"}, holders
assert d["errors"] == 0
' || fail "the cup was not lifted onto the lifting chair's seat over its base, or the film off the shelf"
"$TOWN" --check-layouts > all-check.txt || true
# Only the hospital's section: other packages may name classes of the same name.
awk '/^market_/ {h = ($1 == "market_hospital:")} h' all-check.txt > check.txt
for cls in S_bed1_1 S_bed_upDown S_bed_control S_bed_desk S_bed_cabinet S_bed_cabinet_table S_belt \
           S_blinds S_computer S_camera S_ct_bed S_ct_door S_ct_printer S_ct_view S_ct_wall S_drawer \
           S_lamp S_lamp2 S_lamp_cloud S_lamp_ct S_oxygen_mask S_hole S_fishtank S_fish; do
  if grep -q "unknown class $cls\$" check.txt; then fail "$cls unknown to the layouts"; fi
done
echo "hospital upper: ok"
