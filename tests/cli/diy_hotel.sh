# The hotel: its six tables are checked; it opens floor 1 from its table with the DIY keys, the
# activity label, the entry event and the first track; a script entry of floor 2 plays the
# second track; each floor and each bare table saves what it should; a vertical swipe takes
# floor 1 to floor 2 at the same x; the floor-2 door opened, a character seated in the floor-2
# tent and one swimming in the pool, the extinguisher put back, are found in the next run; the
# extinguisher let go over the wall clocks rests in front of the table below them.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
H=(--set HOST_FESTIVAL=none)

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_diyhotel: 6/6 tables, 140 entries" check.txt || fail "hotel tables"
grep -q "market_diyhotel: 6/6 tables, 140 entries, 0 unknown" check.txt || fail "hotel unknown classes"

count() {  # file floor -> "roots nodes"
  python3 -c "
import json, sys
d = json.load(open(sys.argv[1])); l = d['savedLayouts']['diyhotel']['54'][sys.argv[2]]
c = lambda x: sum(1 + c(e.get('child', [])) for e in x)
print(len(l), c(l))" "$@"
}

"$TOWN" --headless --data data --enter diyhotel "${H[@]}" --frames 60 --dump d.json
[ "$(count d.json 1)" = "32 43" ] || fail "floor 1 from its table"
json d.json '
assert d["mainLayer"]["_nowIndex"] == 1 and d["mainLayer"]["_sceneId"] == 54
st = d["storage"]
assert st["market_diyhotel_NOW_TBLINDEX"] == 29 and st["market_diyhotel_TBLINDEX_POOL"] == [] and st["market_diyhotel_FIRST_DIY"] == 1
assert [r["id"] for r in d["sounds"]["records"] if r["op"] == "start" and r["id"].startswith("bgm")] == ["bgm26159001"]
assert [e["name"] for e in d["analytics"]] == ["recordzvmkfst260"]
assert any("建筑-DIY房屋建筑一" in l for l in d["log"])
' || fail "floor 1 opening"
printf 'wait 1\nenter diyhotel {"nowIndex":2}\nwait 1.5\n' > f2.txt
"$TOWN" --headless --data data --enter diyhotel "${H[@]}" --script f2.txt --dump d2.json
[ "$(count d2.json 2)" = "25 32" ] || fail "floor 2"
json d2.json 'assert [r["id"] for r in d["sounds"]["records"] if r["op"] == "start" and r["id"].startswith("bgm")] == ["bgm26159001", "bgm26159002"]' \
  || fail "the second entry plays the second track"
"$TOWN" --headless --data data --enter diyhotel "${H[@]}" --params '{"nowIndex":3}' --frames 30 --dump d3.json
[ "$(count d3.json 3)" = "21 25" ] || fail "floor 3"
for f in 1 2 3; do
  "$TOWN" --headless --data reset --enter diyhotel "${H[@]}" --params "{\"isReset\":true,\"nowIndex\":$f}" --frames 30 \
    --dump r$f.json
  json r$f.json 'assert d["analytics"] == [], d["analytics"]' || fail "a reset records no entry"
done
[ "$(count r1.json 1)" = "16 17" ] && [ "$(count r2.json 2)" = "13 13" ] && [ "$(count r3.json 3)" = "10 10" ] \
  || fail "bare tables"

printf 'wait 0.8\nscroll -1300\nwait 0.3\ndrag 600 650 602 150 0.6\nwait 2\n' > swipe.txt
"$TOWN" --headless --data swipe --enter diyhotel "${H[@]}" --script swipe.txt --dump s.json
json s.json 'assert d["mainLayer"]["_nowIndex"] == 2 and d["strip"]["x"] == -1300, (d["mainLayer"], d["strip"])' \
  || fail "a vertical swipe opens floor 2 at the same x"

printf 'wait 0.8\ntapnode S_door_sigle\nwait 1\ntap 60 60\nwait 1.2\ndragnode R_adult S_tent 0.6\nwait 1\n' > p2.txt
"$TOWN" --headless --data play --enter diyhotel "${H[@]}" --params '{"nowIndex":2,"nowBgPoint":[-1200,0]}' --script p2.txt \
  --dump p2.json
printf 'wait 0.8\ntap 60 60\nwait 1.2\ndragnode R_child S_swimming_pool 0.6\nwait 1\n' > p3.txt
"$TOWN" --headless --data play --enter diyhotel "${H[@]}" --params '{"nowIndex":3,"nowBgPoint":[-2900,0]}' --script p3.txt \
  --dump p3.json
printf 'wait 0.8\ndragnode D_extinguisher 500 300 0.6\nwait 1.5\ndragnode D_extinguisher S_safecabinet 0.6\nwait 1\n' > p1.txt
"$TOWN" --headless --data play --enter diyhotel "${H[@]}" --params '{"nowIndex":1,"nowBgPoint":[-3000,0]}' --script p1.txt \
  --dump p1.json
"$TOWN" --headless --data play --enter diyhotel "${H[@]}" --params '{"nowIndex":2}' --frames 30 --dump again.json
json again.json '
sl = d["savedLayouts"]["diyhotel"]["54"]
kids = lambda e: [c["node"] for c in e.get("child", [])]
door = next(e for e in sl["2"] if e["node"] == "S_door_sigle")
assert door["params"]["status"] == 1, door
tent = next(e for e in sl["2"] if e["node"] == "S_tent")
assert "R_adult" in kids(tent), kids(tent)
pool = next(e for e in sl["3"] if e["node"] == "S_swimming_pool")
assert sorted(kids(pool)) == ["D_floating_shelf", "R_child"], kids(pool)
niche = next(e for e in sl["1"] if e["node"] == "S_safecabinet")
assert kids(niche) == ["D_extinguisher"], kids(niche)
' || fail "the door, the tent, the pool and the niche keep what the child left"
# The elevator: the cabin tapped, the panel closed, a character from the role bar put into the
# open cabin, the cabin tapped again and floor 3 chosen: floor 3 opens and keeps the rider.
printf 'wait 0.8\ntap 500 700\nwait 1\ntap 752 588\nwait 0.5\ntap 60 60\nwait 1\ndragnode R_adult S_elevator 0.6\nwait 0.5\ntap 500 700\nwait 1\ntap 512 512\nwait 6\n' > lift.txt
"$TOWN" --headless --data lift --enter diyhotel "${H[@]}" --params '{"nowIndex":1,"nowBgPoint":[-1820,0]}' --script lift.txt \
  --dump l1.json
json l1.json '
assert d["mainLayer"]["_nowIndex"] == 3, d["mainLayer"]
sl = d["savedLayouts"]["diyhotel"]["54"]
n = lambda l: sum((e["node"] == "R_adult") + n(e.get("child", [])) for e in l)
assert n(sl["1"]) == 0 and n(sl["3"]) == 1, (n(sl["1"]), n(sl["3"]))
' || fail "the elevator carries a character from floor 1 to floor 3"
# The top lamp switched off is found off, with its switch-off sound at the start; the camera
# turns when tapped.
printf 'wait 0.8\ntapnode S_toplamp\nwait 0.5\ntap 275 618\nwait 0.5\n' > lamp.txt
"$TOWN" --headless --data lamp --enter diyhotel "${H[@]}" --params '{"nowBgPoint":[-3000,0]}' --script lamp.txt --dump m1.json
"$TOWN" --headless --data lamp --enter diyhotel "${H[@]}" --frames 30 --dump m2.json
json m1.json 'assert any(r["id"] == "sfx26115034" for r in d["sounds"]["records"])' || fail "the camera turns"
json m2.json '
lamp = next(e for e in d["savedLayouts"]["diyhotel"]["54"]["1"] if e["node"] == "S_toplamp")
assert lamp["params"]["openTag"] == 2, lamp
assert any(r["id"] == "sfx26104114" and r["op"] == "start" for r in d["sounds"]["records"])
' || fail "the lamp stays off"
# Lifted and let go at once where they lie, the three cushions of the long sofa and the
# extinguisher in its niche stay where the table put them.
printf 'wait 0.8\ndrag 293.2 262 293.2 262 0.2\nwait 0.8\ndrag 422.3 262 422.3 262 0.2\nwait 0.8\ndrag 541.2 262 541.2 262 0.2\nwait 0.8\ndrag 86 490 86 490 0.2\nwait 1\n' > put.txt
"$TOWN" --headless --data put --enter diyhotel "${H[@]}" --params '{"nowIndex":1,"nowBgPoint":[-3200,0]}' --script put.txt --dump put.json
json put.json '
l = d["savedLayouts"]["diyhotel"]["54"]["1"]
at = lambda e: [[k["node"], [round(v, 1) for v in k["params"]["position"]]] for k in e.get("child", [])]
sofa = next(e for e in l if e["node"] == "S_sofa" and e["params"]["tag"] == 4)
assert sorted(at(sofa)) == [["D_normal", [90.5, 85]], ["D_normal", [219.6, 85]], ["D_normal", [338.5, 85]]], at(sofa)
niche = next(e for e in l if e["node"] == "S_safecabinet")
assert at(niche) == [["D_extinguisher", [39.5, 60.6]]], at(niche)
assert not [e for e in l if e["node"] in ("D_normal", "D_extinguisher")], "something fell to the floor"
' || fail "props let go where they lie stay in their holders"
# The extinguisher let go over the wall clocks falls to the floor in front of the table below
# them (its foot at y 222.9), not behind it, and a finger lifts it back into its niche there.
printf 'wait 0.8\ndragnode D_extinguisher S_clock 0.6\nwait 1.5\ndump fell.json\ndragnode D_extinguisher S_safecabinet 0.6\nwait 1\n' > fall.txt
"$TOWN" --headless --data fall --enter diyhotel "${H[@]}" --params '{"nowIndex":1,"nowBgPoint":[-2600,0]}' --script fall.txt --dump back.json
json fell.json '
l = d["savedLayouts"]["diyhotel"]["54"]["1"]
e = next(e for e in l if e["node"] == "D_extinguisher")
assert e["params"]["position"][1] <= 222.9 - 12 + 0.1, e["params"]
' || fail "the extinguisher falls in front of the table"
json back.json '
niche = next(e for e in d["savedLayouts"]["diyhotel"]["54"]["1"] if e["node"] == "S_safecabinet")
assert [k["node"] for k in niche.get("child", [])] == ["D_extinguisher"], niche
' || fail "the extinguisher is lifted from in front of the table back into its niche"
echo "diy hotel: ok"
