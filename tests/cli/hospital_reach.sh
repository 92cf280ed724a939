# Every fixture of the hospital answers where it is drawn, and what is lifted goes back where
# it came from: a character let go over the cash register stands in front of the desk; lamps,
# the extinguisher door, the tissue sheet, the ambulance's door and roof light answer away from
# their anchor points; the father lies down again, the tooth tools, garments and receiver go
# back on their slots, hooks and stand, and the glass panes start shut.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

count() { json "$1" "
n = sum(1 for r in d['sounds']['records'] if r['id'] == '$2' and r['op'] == 'start')
assert n == $3, n
"; }
saved='
def find(l, name, tag=None):
    for e in l:
        if e["node"] == name and (tag is None or e["params"].get("tag", 1) == tag): yield e
        yield from find(e.get("child", []), name, tag)
def kids(e, name): return [c for c in e.get("child", []) if c["node"] == name]
'

# A character let go over the register on the plain desk.
cat > register.txt <<'S'
dragnode R_adult@1 S_register 0.5
wait 1.5
S
"$TOWN" --headless --data reg --enter hospital --script register.txt --dump reg.json
json reg.json "$saved"'
lst = d["savedLayouts"]["hospital"]["10"]["1"]
adult = [e for e in lst if e["node"] == "R_adult"]
assert len(adult) == 1 and abs(adult[0]["params"]["position"][1] - 60) < 1, adult
assert any(r["id"] == "sfx26101001" for r in d["sounds"]["records"]), "nothing was lifted"
assert abs(adult[0]["params"]["position"][0] - 900) > 20, "the character did not move"

desk = next(find(lst, "S_desk1"))
assert kids(desk, "R_adult") == [] and len(list(find(lst, "R_adult"))) == 1, desk
assert d["errors"] == 0
' || fail "character over the register stands in front of the desk"

# Room lamps, toilet lamp, extinguisher door and tissue sheet, each touched off its anchor.
cat > ground.txt <<'S'
scroll -3000
wait 0.3
tap 350 568
wait 0.5
scroll -3400
wait 0.3
tap 400 712
wait 0.5
scroll -4600
wait 0.3
tap 340 700
wait 0.5
scroll -4200
wait 0.3
tap 330 320
wait 1
scroll -3300
wait 0.3
drag 258 360 258 150 0.5
wait 1.5
S
"$TOWN" --headless --data ground --enter hospital --script ground.txt --dump ground.json
count ground.json sfx26104114 2 || fail "room and toilet lamps switch off where they are drawn"
count ground.json sfx26104119 1 || fail "the lamp left off switches on where it is drawn"
count ground.json sfx26115007 1 || fail "the extinguisher door opens where the scanner stood"
json ground.json "$saved"'
lst = d["savedLayouts"]["hospital"]["10"]["1"]
box = next(find(lst, "S_carton"))
assert len(kids(box, "D_paper")) == 1, box
assert any(e["node"] == "D_paper" for e in lst), "pulled sheet not on the floor"
' || fail "the tissue sheet is pulled out and a new one waits"

# The ambulance at the strip's left end: its open door panel and its roof light.
cat > ambulance.txt <<'S'
scroll 0
wait 0.3
tap 240 500
wait 0.5
tap 120 300
wait 1
S
"$TOWN" --headless --data amb --enter hospital --script ambulance.txt --dump amb.json
count amb.json sfx26104059 1 || fail "the open ambulance door closes"
count amb.json sfx26106005 1 || fail "the roof light switches off"

# Receiver lifted and let go at once: back on its stand; the panes start shut.
cat > phone.txt <<'S'
dragnode D_phone_receiver D_phone_receiver 0.3
wait 1
S
"$TOWN" --headless --data phone --enter hospital --script phone.txt --dump phone.json
json phone.json "$saved"'
lst = d["savedLayouts"]["hospital"]["10"]["1"]
desk = next(find(lst, "S_desk2"))
r = kids(desk, "D_phone_receiver")
assert len(r) == 1 and [round(v, 1) for v in r[0]["params"]["position"]] == [403.9, 183.9], desk
assert len(list(find(lst, "D_phone_receiver"))) == 1
def panes(n):
    if n["node"] == "S_glassdoor": yield n
    for c in n["children"]: yield from panes(c)
xs = sorted((p["tag"], round(p["position"][0], 1)) for p in panes(d["nodes"]))
assert xs == [(1, 237.0), (1, 237.0), (2, 119.0), (2, 119.0)], xs
' || fail "receiver back on its stand; medicine cabinet panes shut"

# Floor 2: the father off the bed and back; a tooth tool and both garments lifted and let go.
cat > upper.txt <<'S'
dragnode R_zvFather 150 100 0.5
wait 1.5
dragnode R_zvFather 380 260 0.5
wait 1.5
dragnode D_toothtool@2 D_toothtool@2 0.3
wait 1
dragnode D_clothes@1 D_clothes@1 0.3
wait 1
dragnode D_clothes@2 D_clothes@2 0.3
wait 1
scroll -2500
wait 0.3
tap 2970 550
wait 0.5
S
sed -i 's/^tap 2970 550$/tap 470 550/' upper.txt
"$TOWN" --headless --data upper --enter hospital --params '{"nowIndex":2}' --script upper.txt --dump upper.json
count upper.json sfx26104114 1 || fail "the dentist's lamp switches off where it is drawn"
json upper.json "$saved"'
lst = d["savedLayouts"]["hospital"]["10"]["2"]
bed = next(find(lst, "S_bed1_1"))
assert len(kids(bed, "R_zvFather")) == 1, bed
pole = next(find(lst, "S_pole"))
tools = sorted((t["params"]["tag"], [round(v, 1) for v in t["params"]["position"]]) for t in kids(pole, "D_toothtool"))
assert tools == [(1, [30.3, 11.4]), (2, [68.0, 9.8]), (3, [103.1, 11.5])], tools
shelf = next(find(lst, "S_shelf"))
assert [[round(v, 1) for v in c["params"]["position"]] for c in kids(shelf, "D_clothes")] == [[15, 162]], shelf
hanger = next(find(lst, "S_hanger"))
assert [[round(v, 1) for v in c["params"]["position"]] for c in kids(hanger, "D_clothes")] == [[22.9, 19]], hanger
def panes(n):
    if n["node"] == "S_glassdoor": yield n
    for c in n["children"]: yield from panes(c)
xs = sorted((p["tag"], round(p["position"][0], 1)) for p in panes(d["nodes"]))
assert xs == [(1, 241.4), (1, 241.4), (2, 113.4), (2, 113.4)], xs
assert d["errors"] == 0
' || fail "father lies down again; tools, garments back on their slots and hooks; panes shut"
echo "hospital reach: ok"
