# The hotel: its six tables are checked; it opens floor 1 from its table with the DIY keys, the
# activity label, the entry event and the first track; a script entry of floor 2 plays the
# second track; each floor and each bare table saves what it should; a vertical swipe takes
# floor 1 to floor 2 at the same x; the floor-2 door opened, a character seated in the floor-2
# tent and one swimming in the pool, the extinguisher put back, are found in the next run.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
H=(--set HOST_FESTIVAL=none)

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_diyhotel: 6/6 tables, 140 entries" check.txt || fail "hotel tables"
unknown=$(sed -n '/^market_diyhotel/,/^market_/p' check.txt | grep -o "unknown class [A-Za-z_]*" | sort -u | tr '\n' ' ')
[ "$unknown" = "unknown class S_camera unknown class S_elevator unknown class S_elevatorButton unknown class S_toplamp " ] \
  || fail "hotel unknown classes: $unknown"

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
assert [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"] == ["bgm26159001"]
assert [e["name"] for e in d["analytics"]] == ["recordzvmkfst260"]
assert any("建筑-DIY房屋建筑一" in l for l in d["log"])
' || fail "floor 1 opening"
printf 'wait 1\nenter diyhotel {"nowIndex":2}\nwait 1.5\n' > f2.txt
"$TOWN" --headless --data data --enter diyhotel "${H[@]}" --script f2.txt --dump d2.json
[ "$(count d2.json 2)" = "25 32" ] || fail "floor 2"
json d2.json 'assert [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"] == ["bgm26159001", "bgm26159002"]' \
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
echo "diy hotel: ok"
