# The hospital played as a child plays it: every door, pane, lid and curtain opened and shut,
# props taken out of their holders and put back, the place left and entered again. Everything
# comes back as it was left, each prop and character exactly once, and no error is raised.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

check='
import collections
def find(l, name):
    for e in l:
        if e["node"] == name: yield e
        yield from find(e.get("child", []), name)
def kids(e, name): return [c for c in e.get("child", []) if c["node"] == name]
def census(l):
    c = collections.Counter()
    def walk(l):
        for e in l:
            if e["node"][:2] in ("D_", "R_"): c[e["node"]] += 1
            walk(e.get("child", []))
    walk(l)
    return c
assert d["errors"] == 0 and not [l for l in d["log"] if l.startswith("[ERROR]")]
'

cat > ground.txt <<'S'
tapnode S_ambulance_door
wait 1
tapnode S_ambulance_door
wait 1
dragnode D_stretcher 600 100 0.5
wait 1
dragnode D_stretcher S_ambulance 0.5
wait 1
tapnode S_curtain1_1
wait 1
tapnode S_curtain1_1
wait 1
tapnode S_toilet_door
wait 1
tapnode S_toilet_door
wait 1
tapnode S_dustbin
wait 1
tapnode S_dustbin
wait 1
tapnode S_glassdoor#4
wait 1.5
dragnode D_medicalbox#2 D_medicalbox#2 0.3
wait 1
tapnode S_glassdoor#4
wait 1.5
tapnode S_cabinet3door@1
wait 1
tapnode S_cabinet3door@1
wait 1
dragnode D_phone_receiver 500 100 0.5
wait 1
dragnode D_phone_receiver D_phone_base 0.5
wait 1
tapnode S_extinguisherdoor
wait 1
dragnode D_extinguisher 500 100 0.5
wait 1
dragnode D_extinguisher S_safecabinet 0.5
wait 1
tapnode S_extinguisherdoor
wait 1
back
enter hospital
wait 1
S
"$TOWN" --headless --data ground --enter hospital --frames 30 --dump start1.json
"$TOWN" --headless --data ground --enter hospital --script ground.txt --dump ground.json
json ground.json "$check"'
import json
lst = d["savedLayouts"]["hospital"]["10"]["1"]
start = json.load(open("start1.json"))["savedLayouts"]["hospital"]["10"]["1"]
assert census(lst) == census(start), (census(lst) - census(start), census(start) - census(lst))
assert next(find(lst, "S_ambulance_door"))["params"]["status"] == 1
assert kids(next(find(lst, "S_ambulance")), "D_stretcher"), "stretcher not back in the ambulance"
assert next(find(lst, "S_curtain1_1"))["params"]["status"] == 1
assert next(find(lst, "S_toilet_door"))["params"]["status"] == 2
assert next(find(lst, "S_dustbin"))["params"]["isOpen"] is True
assert next(find(lst, "S_extinguisherdoor"))["params"]["status"] == 2
assert kids(next(find(lst, "S_safecabinet")), "D_extinguisher"), "extinguisher not back in its cabinet"
assert kids(next(find(lst, "S_floor1cabinet3")), "D_medicalbox"), "medical box not back behind its pane"
r = kids(next(find(lst, "S_desk2")), "D_phone_receiver")
assert r and [round(v, 1) for v in r[0]["params"]["position"]] == [403.9, 183.9], r
' || fail "ground floor played and entered again"

cat > upper.txt <<'S'
tapnode S_drawer
wait 1
tapnode S_drawer
wait 1
tapnode S_bed_desk
wait 1
tapnode S_bed_desk
wait 1
tapnode S_lamp2
wait 0.5
tapnode S_lamp2
wait 0.5
tapnode S_closet_door
wait 1
tapnode S_closet_door
wait 1
tapnode S_glassdoor#4
wait 1.5
dragnode D_toothbrush D_toothbrush 0.3
wait 1
tapnode S_glassdoor#4
wait 1.5
tapnode S_toothdoor
wait 1
tapnode S_toothdoor
wait 1
tapnode S_lamp_cloud
wait 0.5
tapnode S_lamp_cloud
wait 0.5
tapnode S_ct_door
wait 1.5
tapnode S_ct_door
wait 1.5
dragnode D_ct_film 500 100 0.5
wait 1
dragnode D_ct_film S_cabinet_ct 0.5
wait 1
back
enter hospital {"nowIndex":2}
wait 1
S
"$TOWN" --headless --data upper --enter hospital --params '{"nowIndex":2}' --frames 30 --dump start2.json
"$TOWN" --headless --data upper --enter hospital --params '{"nowIndex":2}' --script upper.txt --dump upper.json
json upper.json "$check"'
import json
lst = d["savedLayouts"]["hospital"]["10"]["2"]
start = json.load(open("start2.json"))["savedLayouts"]["hospital"]["10"]["2"]
assert census(lst) == census(start), (census(lst) - census(start), census(start) - census(lst))
assert d["mainLayer"]["_nowIndex"] == 2
assert kids(next(find(lst, "S_cabinet_ct")), "D_ct_film"), "film not back on the shelf"
assert kids(next(find(lst, "S_toothcabinet")), "D_toothbrush"), "toothbrush not back behind its pane"
assert next(find(lst, "S_bed_desk"))["params"].get("status", 1) == 1
assert next(find(lst, "S_lamp2"))["params"].get("isBright") is False
' || fail "upper floor played and entered again"
echo "hospital play: ok"
