# The luxury home: its four tables are checked; it opens on floor 2 from its table with its own
# DIY keys, the entry event and its music; floors 1 and 3 save their tables; a reset of floor 1
# in a fresh folder builds the bare garage and records no entry; a character from the role bar
# dropped on the floor-1 stairs walks up and is saved once on floor 2; a tapped garage lamp
# stays dark and a prop put on a shelf stays there in the next run.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_diyluxuryhome: 4/4 tables, 125 entries, 0 unknown" check.txt || fail "luxury home tables"

count() {  # file floor -> "roots nodes"
  python3 -c "
import json, sys
d = json.load(open(sys.argv[1])); l = d['savedLayouts']['diyluxuryhome']['68'][sys.argv[2]]
c = lambda x: sum(1 + c(e.get('child', [])) for e in x)
print(len(l), c(l))" "$@"
}

"$TOWN" --headless --data data --enter diyluxuryhome --frames 60 --dump d.json
[ "$(count d.json 2)" = "29 29" ] || fail "floor 2 from its table"
json d.json '
assert d["mainLayer"]["_nowIndex"] == 2 and d["mainLayer"]["_sceneId"] == 68
st = d["storage"]
assert st["market_diyluxuryhome_NOW_TBLINDEX"] == 10 and st["market_diyluxuryhome_TBLINDEX_POOL"] == [] \
  and st["market_diyluxuryhome_FIRST_DIY"] == 1, st
assert [r["id"] for r in d["sounds"]["records"] if r["op"] == "start" and r["id"].startswith("bgm")] == ["bgm26189001"]
assert [e["name"] for e in d["analytics"]] == ["recordzvmkfst260"], d["analytics"]
' || fail "floor 2 opening"
"$TOWN" --headless --data data --enter diyluxuryhome --params '{"nowIndex":1}' --frames 30 --dump d1.json
[ "$(count d1.json 1)" = "29 41" ] || fail "floor 1 from its table"
"$TOWN" --headless --data data --enter diyluxuryhome --params '{"nowIndex":3}' --frames 30 --dump d3.json
[ "$(count d3.json 3)" = "27 27" ] || fail "floor 3 from its table"
"$TOWN" --headless --data reset --enter diyluxuryhome --params '{"isReset":true,"nowIndex":1}' --frames 30 --dump r1.json
[ "$(count r1.json 1)" = "28 28" ] || fail "floor 1 bare table"
json r1.json 'assert d["analytics"] == [], d["analytics"]' || fail "a reset records no entry"

carried() {  # file -> "floor1 floor2"
  python3 -c "
import json, sys
sl = json.load(open(sys.argv[1]))['savedLayouts']['diyluxuryhome']['68']
n = lambda l: sum((e['node'] == 'R_adult') + n(e.get('child', [])) for e in l)
print(n(sl.get('1', [])), n(sl.get('2', [])))" "$1"
}
printf 'wait 0.8\ntap 60 60\nwait 1.2\ndragnode R_adult S_stairs 0.6\nwait 10\n' > up.txt
"$TOWN" --headless --data stairs --enter diyluxuryhome --params '{"nowIndex":1,"nowBgPoint":[-700,0]}' --script up.txt \
  --dump up.json
json up.json 'assert d["mainLayer"]["_nowIndex"] == 2, d["mainLayer"]' || fail "the stairs open floor 2"
[ "$(carried up.json)" = "0 1" ] || fail "the carried character is saved once on floor 2: $(carried up.json)"
"$TOWN" --headless --data stairs --enter diyluxuryhome --frames 30 --dump again.json
[ "$(carried again.json)" = "0 1" ] || fail "the character stays on floor 2: $(carried again.json)"

printf 'wait 0.8\ntapnode S_lamp\nwait 0.5\n' > lamp.txt
"$TOWN" --headless --data play --enter diyluxuryhome --params '{"nowIndex":1,"nowBgPoint":[-1300,0]}' --script lamp.txt \
  --dump l1.json
"$TOWN" --headless --data play --enter diyluxuryhome --params '{"nowIndex":1}' --frames 30 --dump l2.json
json l2.json '
lamps = [e for e in d["savedLayouts"]["diyluxuryhome"]["68"]["1"] if e["node"] == "S_lamp"]
assert sorted(e["params"].get("isBright", True) for e in lamps) == [False, True, True, True], [e["params"] for e in lamps]
' || fail "the tapped lamp stays dark"

# The elevator's floor choice: its three rows stand apart, so the cabin rides from floor 2 to
# floors 3 and 1 and from floor 1 to floors 2 and 3.
for ride in "2 512 3" "2 256 1" "1 384 2" "1 512 3"; do
  set -- $ride
  printf "wait 1\ntapnode S_elevator\nwait 1.5\ntap 512 $2\nwait 6\n" > ride.txt
  "$TOWN" --headless --data "ride$1$3" --set HOST_FESTIVAL=none --enter diyluxuryhome --params "{\"nowIndex\":$1}" --script ride.txt \
    --dump ride.json
  json ride.json "assert d['mainLayer']['_nowIndex'] == $3, d['mainLayer']" || fail "the elevator rides from floor $1 to $3"
done
# The garage's long shelf (a 92-unit height limit) takes back the props its table puts on it.
printf 'wait 1.5\ndrag 318 540 320 542 0.4\nwait 1.5\ndrag 468 538 470 540 0.4\nwait 1.5\n' > shelf.txt
"$TOWN" --headless --data shelf --set HOST_FESTIVAL=none --enter diyluxuryhome --params '{"nowIndex":1,"nowBgPoint":[-1500,0]}' \
  --script shelf.txt --dump shelf.json
json shelf.json '
l = d["savedLayouts"]["diyluxuryhome"]["68"]["1"]
shelf = next(e for e in l if e["node"] == "S_shelf" and e["params"]["position"] == [1993.2, 463.5])
moved = [c["params"]["position"] for c in shelf["child"]]
assert [[round(v, 1) for v in p] for p in moved] == [[102.6, 37], [252.6, 37]], moved
assert not any(e["node"] == "D_normal" for e in l)
' || fail "the long shelf takes its props back"
echo "diy luxury home: ok"
