# The home's laundry corner and bathroom as a child plays them: a shirt is washed, dried and
# hung on the steamer, a character taken up the stairs is bathed, the curtains, the bath tap,
# the shower and the bird cage are worked; a second run finds every saved state as it was left
# and no machine sound playing on.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# A child to bathe: taken up the stairs from the ground floor.
printf 'dragnode R_zv S_stairs 0.5\nwait 4\n' > stairs.txt
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":1}' --script stairs.txt \
  --dump stairs.json
json stairs.json 'assert d["mainLayer"]["_nowIndex"] == 2, d["mainLayer"]' \
  || fail "the stairs carry the child to the upper floor"

cat > play.txt <<'EOF'
# The laundry corner, from the strip's left end (the steamer's hang point is at 868, 371).
scroll 0
wait 0.2
tapnode S_cage_door
wait 0.5
tapnode S_washer_door
wait 0.6
dragnode D_clothes@5 S_washer 0.5
wait 0.6
dragnode D_clothes@52 S_washer 0.5
wait 0.6
tapnode S_washer_door
wait 0.6
tapnode S_washer_button
wait 5
dump washing.json
wait 16.5
tapnode S_washer_door
wait 0.6
tapnode S_dryer_door
wait 0.6
dragnode D_clothes@4 S_dryer 0.5
wait 0.6
dragnode D_clothes@52 S_dryer 0.5
wait 0.6
tapnode S_dryer_door
wait 0.6
tapnode S_dryer_button
wait 21
tapnode S_dryer_door
wait 0.6
scroll 0
dragnode D_clothes@52 868 411 0.5
wait 0.6
# Steam: the nozzle follows the finger from the stand's foot and springs back.
drag 830 140 780 220 1
wait 0.6
# The bathroom: curtains aside, water on, shower on, then the child into the tub.
tapnode S_curtain1
wait 0.8
tapnode S_curtain2
wait 0.8
tapnode S_bath_button
wait 0.8
tapnode S_shower
wait 0.5
dragnode R_zv S_bathtub 0.5
wait 0.8
dump bathing.json
EOF
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":2}' --script play.txt \
  --dump run1.json

json washing.json '
ids = [s["id"] for s in d["sounds"]["playing"]]
assert "sfx26116097" in ids, ids
' || fail "the washer runs with its loop sound"

json run1.json '
ids = [s["id"] for s in d["sounds"]["playing"]]
for loop in ("sfx26116097", "sfx26116098", "sfx26102011", "sfx26108005"):
    assert loop not in ids, (loop, ids)
' || fail "no machine or water sound plays on once the scene is left"

cat > check.py <<'EOF'
import json, sys
d = json.load(open(sys.argv[1]))
def find(n, name, tag=None):
    if n["node"] == name and (tag is None or n["tag"] == tag): yield n
    for c in n["children"]: yield from find(c, name, tag)
def one(name, tag=None):
    found = list(find(d["nodes"], name, tag))
    assert found, (name, tag)
    return found[0]
def kids(n, name): return [c for c in n["children"] if c["node"] == name]
washer, dryer, steamer = one("S_washer"), one("S_dryer"), one("S_hanging_machine")
assert 5 in [c["tag"] for c in kids(washer, "D_clothes")], "shirt 5 left in the washer"
dried = [c["tag"] for c in kids(dryer, "D_clothes")]
assert 4 in dried and 52 not in dried, dried
assert [c["tag"] for c in kids(steamer, "D_clothes")] == [52], "the washed shirt hangs"
tub = one("S_bathtub")
child = kids(tub, "R_zv")
assert child, "the child stands in the tub"
assert [c["tag"] for c in kids(child[0], "D_clothes")] == [40], "bath clothes on"
assert one("S_bath_button")["status"] == 1, "bath water on"
assert one("S_shower")["status"] == 2, "shower on"
assert one("S_curtain1")["status"] == 2 and one("S_curtain2")["status"] == 2, "curtains open"
assert one("S_cage_door")["status"] == 1, "cage door open"
EOF
python3 check.py bathing.json || fail "the first run leaves every piece as played"

printf 'wait 0.5\ndump visit2.json\n' > look.txt
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":2}' --script look.txt
python3 check.py visit2.json || fail "the second run finds every state as it was left"
json visit2.json '
ids = [s["id"] for s in d["sounds"]["playing"]]
assert "sfx26116097" not in ids and "sfx26116098" not in ids, ids
assert ids.count("sfx26108005") == 2, ids
' || fail "machines idle, bath tap and shower running again on the next visit"
echo "zvhome_upper1: ok"
