# Props of the DIY rooms lifted and let go where they lie stay with their holders: the pot on
# the oven's hob, the bowl on the cupboard's worktop, the seed bags in the planting box, the
# gift boxes on the garden floor (none ends up in another), the ornament on the table; in the
# house also the garments on the wardrobe's rail and the lamp on the drawer cabinet. The next
# run finds them so; so it finds a pumpkin put into the oven and baked behind its shut door.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > room.txt <<'S'
wait 0.6
dragnode D_pot D_pot
wait 1
dragnode D_bowl D_bowl
wait 1
dragnode D_seed_bag@1 D_seed_bag@1
wait 1
dragnode D_seed_bag@2 D_seed_bag@2
wait 1
dragnode D_packingbox#2 D_packingbox#2
wait 1
dragnode D_packingbox#4 D_packingbox#4
wait 1
dragnode D_normal@9 D_normal@9
wait 1
S
cat > house.txt <<'S'
wait 0.6
dragnode D_clothes@28 D_clothes@28
wait 1
dragnode D_clothes@30 D_clothes@30
wait 1
dragnode D_tablelamp D_tablelamp
wait 1
S
cat house.txt >> room-house.txt
sed -n '2,$p' room.txt >> room-house.txt

check='
import sys
def find(es, node, out):
    for e in es:
        if e["node"] == node: out.append(e)
        find(e.get("child", []), node, out)
    return out
def kids(e, node): return [c for c in e.get("child", []) if c["node"] == node]
lst = d["savedLayouts"][PKG][ID]["1"]
oven = find(lst, "S_oven", [])[0]
pots = kids(oven, "D_pot")
assert len(pots) == 1 and len(kids(pots[0], "D_cover")) == 1, oven.get("child")
assert abs(pots[0]["params"]["position"][1] - 102) < 3, pots[0]["params"]
assert len(kids(find(lst, "S_cupboard", [])[0], "D_bowl")) == 1
assert len(kids(find(lst, "S_plant_box", [])[0], "D_seed_bag")) == 2
assert len([e for e in lst if e["node"] == "D_packingbox"]) == 6, [e["node"] for e in lst]
for b in find(lst, "D_packingbox", []): assert not kids(b, "D_packingbox"), b
table = [t for t in find(lst, "S_table", []) if t["params"].get("tag") == 5][0]
orn = [c for c in kids(table, "D_normal") if c["params"].get("tag") == 9]
assert len(orn) == 1 and abs(orn[0]["params"]["position"][1] - 76) < 3, table.get("child")
assert len(kids(table, "D_plant")) == 1
assert d["errors"] == 0
'
"$TOWN" --headless --data room --enter diyroom --script room.txt --dump r1.json
"$TOWN" --headless --data room --enter diyroom --frames 20 --dump r2.json
json r2.json "PKG, ID = 'diyroom', '30'
$check" || fail "the room's props stay with their holders"

"$TOWN" --headless --data house --enter diyroom --params '{"isDiyhouse":true}' --script room-house.txt --dump h1.json
"$TOWN" --headless --data house --enter diyroom --params '{"isDiyhouse":true}' --frames 20 --dump h2.json
json h2.json "PKG, ID = 'diyhouse', '30'
$check
wardrobe = find(lst, 'S_doorcabinet', [])[0]
assert sorted(c['params']['tag'] for c in kids(wardrobe, 'D_clothes')) == [12, 20, 23, 25, 28, 30], wardrobe.get('child')
lamp = find(lst, 'D_tablelamp', [])
assert len(lamp) == 1 and abs(lamp[0]['params']['position'][1] - 116.8) < 3, lamp
assert [e for e in find(lst, 'S_drawercabinet', []) if kids(e, 'D_tablelamp')]
" || fail "the house's props stay with their holders"

# The oven opened, the pumpkin put in and the door shut again: the pumpkin stays in the oven.
printf 'wait 0.6\ntapnode S_oven_door\nwait 0.5\ndragnode D_foodFruit@30 S_oven\nwait 1\ntapnode S_oven_door\nwait 2.5\n' > oven.txt
"$TOWN" --headless --data oven --enter diyroom --script oven.txt --dump o1.json
"$TOWN" --headless --data oven --enter diyroom --frames 20 --dump o2.json
json o2.json '
def find(es, node, out):
    for e in es:
        if e["node"] == node: out.append(e)
        find(e.get("child", []), node, out)
    return out
oven = find(d["savedLayouts"]["diyroom"]["30"]["1"], "S_oven", [])[0]
kids = [c["node"] for c in oven.get("child", [])]
assert "D_foodFruit" in kids and "D_pot" in kids, kids
door = [c for c in oven["child"] if c["node"] == "S_oven_door"][0]
assert door["params"].get("status", 2) == 2, door
assert d["errors"] == 0
' || fail "the pumpkin baked in the shut oven stays in it"

printf 'wait 0.6\ndragnode D_seed_bag@1 D_seed_bag@1\nwait 1\ndragnode D_seed_bag@2 D_seed_bag@2\nwait 1\n' > two.txt
"$TOWN" --headless --data two --enter diyroom02 --script two.txt --frames 10 --dump t1.json
"$TOWN" --headless --data two --enter diyroom02 --frames 20 --dump t2.json
json t2.json '
lst = d["savedLayouts"]["diyroom02"]["31"]["1"]
box = [e for e in lst if e["node"] == "S_plant_box"][0]
assert len([c for c in box["child"] if c["node"] == "D_seed_bag"]) == 2, box["child"]
assert not [e for e in lst if e["node"] == "D_seed_bag"]
assert d["errors"] == 0
' || fail "the second room's seed bags go back into the planting box"
echo "diy room put-back: ok"
