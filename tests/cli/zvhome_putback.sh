# The home played as a child would. Things go back where they were taken from: a cup moved
# along the dining table stays on it, the key pulled out of the safe goes back in and opens it
# again, the parrot goes back on its perch; a prop dropped on the shut safe can be picked up
# again; a character brought out of the role bar lives in the home and leaves the bar; a lamp
# switched off darkens the shade mask and switched on gives it back; ten taps on the origami
# pad leave ten origami; seeds sown in the flower bed grow with watering.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
GROUND='{"nowIndex":1,"disableNewUserGuide":true}'

cat > ground.txt <<'SCRIPT'
scroll 0
wait 0.2
dragnode D_pen S_safeBox 0.5      # the shut safe refuses it: it falls in front
wait 1
dump pen.json
dragnode D_pen 300 60 0.5         # and can be picked up again
wait 1
dump pen2.json
tapnode S_lamp                    # the study lamp off
wait 0.5
dump lampoff.json
tapnode S_lamp
wait 0.5
dump lampon.json
dragnode D_key S_safeBox 0.5      # into the shut safe: it turns and the door slides up
wait 1.5
dragnode D_key 250 60 0.5         # pulled out onto the floor: the safe shuts
wait 1
dragnode D_key S_safeBox 0.5      # back in: it opens again
wait 1.5
tap 60 60                         # the role icon: the role bar comes in
wait 1
dragnode R_adult@2 480 320 0.6    # a character out of the bar into the study
wait 1
tap 60 60
wait 1
scroll -2000
wait 0.2
dragnode D_cup@3 S_desk6 0.5      # the cup along the dining table
wait 1
SCRIPT
"$TOWN" --headless --data data --enter zvhome --params "$GROUND" --script ground.txt --dump g1.json
"$TOWN" --headless --data data --enter zvhome --params "$GROUND" --frames 10 --dump g2.json
json pen.json '
def find(n, name, parent=None):
    if n["node"] == name: return n, parent
    for c in n["children"]:
        r = find(c, name, n)
        if r: return r
pen, holder = find(d["nodes"], "D_pen")
safe, _ = find(d["nodes"], "S_safeBox")
assert holder["node"] == "Strip", holder["node"]
assert pen["world"][1] < safe["world"][1], (pen["world"], safe["world"])
assert pen["z"] > safe["z"], (pen["z"], safe["z"])
' || fail "a prop refused by the shut safe lands in front of it"
json pen2.json '
def find(n, name, parent=None):
    if n["node"] == name: return n, parent
    for c in n["children"]:
        r = find(c, name, n)
        if r: return r
pen, holder = find(d["nodes"], "D_pen")
assert holder["node"] == "Strip" and abs(pen["world"][0] - 300) < 2, (holder["node"], pen["world"])
' || fail "the prop in front of the safe is picked up again"
json lampoff.json 'assert d["strip"]["mask"]["opacity"] == 15, d["strip"]' || fail "a lamp off darkens the shade mask"
json lampon.json 'assert d["strip"]["mask"]["opacity"] == 0, d["strip"]' || fail "the lamp on again gives the shade back"
json g2.json '
def walk(n, path=()):
    yield n, path
    for c in n["children"]: yield from walk(c, path + (n["node"],))
nodes = list(walk(d["nodes"]))
def holder(name, tag=None):
    for n, p in nodes:
        if n["node"] == name and (tag is None or n["tag"] == tag): return p[-1]
assert d["errors"] == 0, d["errors"]
assert holder("D_key") == "S_safeBox", holder("D_key")
safe = [e for e in d["savedLayouts"]["zvhome"]["11"]["1"] if e["node"] == "S_safeBox"][0]
assert safe["child"][0]["params"]["isOpen"] is True, safe["child"][0]
assert holder("D_cup", 3) == "S_desk6", holder("D_cup", 3)
adults = [p for n, p in nodes if n["node"] == "R_adult" and n["tag"] == 2]
assert len(adults) == 1 and "FixedNode" not in adults[0], adults
bar = d["storage"]["ROLE_BAR_ROLES"]
assert not any(e["node"] == "R_adult" and e["params"].get("tag") == 2 for e in bar), bar
' || fail "ground floor: things put back stay, the character from the bar lives in the home"

cat > upper.txt <<'SCRIPT'
scroll 0
wait 0.2
dragnode D_seed_bag S_soil 0.6    # a seed into the first soil of the flower bed
wait 1.5
dragnode D_seed_bag@1 150 60 0.5  # the bag put aside
wait 1
dragnode D_pout@1 S_soil 0.6      # watered: it grows
wait 1
dragnode D_pout@1 S_soil 0.6      # watered again: it ripens
wait 1.5
tapnode S_cage_door               # the cage opens
wait 0.6
dragnode D_tree_bird 300 200 0.5  # the parrot out onto the balcony floor
wait 1
dragnode D_tree_bird S_bird_cage 0.5
wait 1
SCRIPT
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":2}' --script upper.txt --dump u1.json
json u1.json '
def find(n, name, parent=None):
    if n["node"] == name: return n, parent
    for c in n["children"]:
        r = find(c, name, n)
        if r: return r
bird, cage = find(d["nodes"], "D_tree_bird")
assert cage["node"] == "S_bird_cage", cage["node"]
assert [round(v, 1) for v in bird["position"]] == [66.7, 24.2], bird["position"]
' || fail "the parrot goes back on its perch"
json u1.json '
soil = [e for e in d["savedLayouts"]["zvhome"]["11"]["2"] if e["node"] == "S_plant_bed"][0]["child"][0]
assert soil["params"].get("seedType") == 1 and soil["params"]["status"] == 5, soil["params"]
assert [c["node"] for c in soil.get("child", [])] == ["D_foodFruit"], soil.get("child")
' || fail "seeds sown in the flower bed grow with watering"

cat > origami.txt <<'SCRIPT'
SCRIPT
for i in $(seq 10); do printf 'tapnode S_cut_paper\nwait 0.2\n' >> origami.txt; done
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":2}' --frames 5 --dump o0.json
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":2}' --script origami.txt --dump o1.json
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":2}' --frames 5 --dump o2.json
count='
def count(n, name): return 0 if n["node"] == "FixedNode" else (n["node"] == name) + sum(count(c, name) for c in n["children"])
print(count(d["nodes"], "D_origami"))'
[ "$(json o1.json "$count")" -eq "$(( $(json o0.json "$count") + 10 ))" ] || fail "ten taps on the origami pad leave ten origami"
[ "$(json o2.json "$count")" -eq "$(json o1.json "$count")" ] || fail "the new origami are saved"

# Lifted and let go where they lie, things go back into what held them: the storeroom's things
# stay in the storeroom (the dining table stands clear of it), the cup on the kitchen island is
# in reach; upstairs the bed pillow goes back on the bed, the steamer's garment back on its
# stand, the basin's things back on their ledge and shelf, the desk things of the loft bed back
# on the desk (not onto the swivel chairs), a card back into its drawer (not into the toy box in
# front), the strawberry pot stays on the floor and a garment goes back into the opened washer.
cat > again1.txt <<'SCRIPT'
dragnode D_clean_tool@1 D_clean_tool@1 0.4
wait 1
dragnode D_packingbox@1 D_packingbox@1 0.4
wait 1
dragnode D_cup@2 D_cup@2 0.4
wait 1
SCRIPT
cat > again2.txt <<'SCRIPT'
dragnode D_pillow@1 D_pillow@1 0.4
wait 1
dragnode D_clothes@52 D_clothes@52 0.4
wait 1
dragnode D_toothbrush@1 D_toothbrush@1 0.4
wait 1
dragnode D_toothpaste D_toothpaste 0.4
wait 1
dragnode D_towel D_towel 0.4
wait 1
dragnode D_pen_container D_pen_container 0.4
wait 1
dragnode D_clock D_clock 0.4
wait 1
dragnode D_card@1 D_card@1 0.4
wait 1
dragnode D_plant_pot@29 D_plant_pot@29 0.4
wait 1
tapnode S_washer_door
wait 1
dragnode D_clothes@7 D_clothes@7 0.4
wait 1
SCRIPT
"$TOWN" --headless --data data-again1 --enter zvhome --params "$GROUND" --frames 5 --dump a1-before.json
"$TOWN" --headless --data data-again1 --enter zvhome --params "$GROUND" --script again1.txt --dump a1.json
"$TOWN" --headless --data data-again2 --enter zvhome --params '{"nowIndex":2,"disableNewUserGuide":true}' --frames 5 --dump a2-before.json
"$TOWN" --headless --data data-again2 --enter zvhome --params '{"nowIndex":2,"disableNewUserGuide":true}' --script again2.txt --dump a2.json
"$TOWN" --headless --data data-again2 --enter zvhome --params '{"nowIndex":2,"disableNewUserGuide":true}' --frames 5 --dump a2-back.json
cat > again.py <<'PY'
import json, sys
def load(path):
    d = json.load(open(path))
    found = {}
    def walk(n, parent):
        if parent and parent["node"] != "FixedNode":
            found.setdefault((n["node"], n["tag"]), (n, parent["node"]))
        for c in n["children"]: walk(c, n)
    walk(d["nodes"], None)
    return d, found
_, before = load(sys.argv[1])
d, after = load(sys.argv[2])
assert d["errors"] == 0, d["errors"]
for want in sys.argv[3:]:
    name, tag, holder, same = want.split(":")
    n, h = after[(name, int(tag))]
    assert h == holder, (want, h)
    if same == "same":
        was = before[(name, int(tag))][0]["position"]
        assert max(abs(a - b) for a, b in zip(n["position"], was)) < 2, (want, was, n["position"])
PY
python3 again.py a1-before.json a1.json D_clean_tool:1:s_grocery_room:same D_packingbox:1:s_grocery_room:same \
  D_cup:2:S_desk2:same || fail "ground floor: the storeroom's things and the island's cup go back where they lay"
python3 again.py a2-before.json a2.json D_pillow:1:S_parent_bed:same D_clothes:52:S_hanging_machine:same \
  D_toothbrush:1:S_wash_basin:same D_toothpaste:1:S_wash_basin:same D_towel:1:S_wash_basin:same \
  D_pen_container:1:S_kid_bed:same D_clock:1:S_kid_bed:same D_card:1:S_drawer:moved \
  D_plant_pot:29:Strip:same D_clothes:7:S_washer:moved || fail "upper floor: things go back where they lay"
python3 again.py a2.json a2-back.json D_pillow:1:S_parent_bed:same D_clothes:52:S_hanging_machine:same \
  D_toothbrush:1:S_wash_basin:same D_pen_container:1:S_kid_bed:same D_card:1:S_drawer:same \
  D_plant_pot:29:Strip:same D_clothes:7:S_washer:same || fail "upper floor: what went back is there on the next visit"
