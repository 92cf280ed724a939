# The villa: its eight tables are checked; it opens floor 2 from its table with the stage music
# and the DIY keys; each floor and each bare table saves what it should; a vertical swipe takes
# floor 2 to floor 3; a character from the role bar climbs the floor-1 stairs and is saved on
# floor 2 once; a piece furnished on floor 3 is there in the next run.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_diyvilla: 8/8 tables, 151 entries" check.txt || fail "villa tables"
# Only the stage set is still to come.
sed -n '/^market_diyvilla/,/^market_[a-z]*[^a]:/p' check.txt | grep -o "unknown class [A-Za-z_]*" \
  | grep -vE "S_(stage|stage_back|stage_horn|stage_light|rack|disk|light_belt)$" && fail "villa unknown classes"

count() {  # file floor -> "roots nodes"
  python3 -c "
import json, sys
d = json.load(open(sys.argv[1])); l = d['savedLayouts']['diyvilla']['59'][sys.argv[2]]
c = lambda x: sum(1 + c(e.get('child', [])) for e in x)
print(len(l), c(l))" "$@"
}

"$TOWN" --headless --data data --enter diyvilla --set HOST_LANGUAGE=zh --frames 60 --dump v2.json
[ "$(count v2.json 2)" = "18 36" ] || fail "floor 2 from its table"
json v2.json '
assert d["mainLayer"]["_nowIndex"] == 2 and d["mainLayer"]["_sceneId"] == 59
st = d["storage"]
assert st["market_diyvilla_NOW_TBLINDEX"] == 2 and st["market_diyvilla_TBLINDEX_POOL"] == [] and st["market_diyvilla_FIRST_DIY"] == 1
assert any(r["id"] == "bgm26164005" and r["op"] == "start" for r in d["sounds"]["records"])
assert any("建筑-DIY房屋建筑一" in l for l in d["log"])
' || fail "floor 2 opening"
for f in 1 3 4; do
  "$TOWN" --headless --data data --enter diyvilla --params "{\"nowIndex\":$f}" --frames 30 --dump v$f.json
done
[ "$(count v1.json 1 | cut -d' ' -f2)" = 11 ] || fail "floor 1"
[ "$(count v3.json 3 | cut -d' ' -f2)" = 17 ] || fail "floor 3"
[ "$(count v4.json 4 | cut -d' ' -f2)" = 12 ] || fail "floor 4"
"$TOWN" --headless --data reset --enter diyvilla --params '{"isReset":true}' --frames 30 --dump r2.json
"$TOWN" --headless --data reset --enter diyvilla --params '{"isReset":true,"nowIndex":4}' --frames 30 --dump r4.json
[ "$(count r2.json 2)" = "16 34" ] || fail "floor 2 bare table"
[ "$(count r4.json 4 | cut -d' ' -f2)" = 13 ] || fail "floor 4 bare table"

printf 'wait 0.8\nscroll -1300\nwait 0.3\ndrag 600 650 602 150 0.6\nwait 2\n' > swipe.txt
"$TOWN" --headless --data swipe --enter diyvilla --script swipe.txt --dump s.json
json s.json 'assert d["mainLayer"]["_nowIndex"] == 3 and d["strip"]["x"] == -3230, (d["mainLayer"], d["strip"])' \
  || fail "a vertical swipe opens floor 3 at its limit"

printf 'wait 0.8\ntap 60 60\nwait 1.2\ndragnode R_adult S_stairs 0.6\nwait 6\n' > stairs.txt
"$TOWN" --headless --data stairs --enter diyvilla --params '{"nowIndex":1,"nowBgPoint":[-3200,0]}' --script stairs.txt \
  --dump st.json
json st.json '
sl = d["savedLayouts"]["diyvilla"]["59"]
def n(lst):
    return sum((e["node"] == "R_adult") + n(e.get("child", [])) for e in lst)
assert d["mainLayer"]["_nowIndex"] == 2
assert n(sl["1"]) == 0 and n(sl["2"]) == 1, (n(sl["1"]), n(sl["2"]))
door = next(e for e in sl["2"] if e["node"] == "S_stairsDoor")
assert [c["node"] for c in door.get("child", [])] == ["R_adult"]
' || fail "the stairs carry a character to floor 2"

printf 'wait 0.8\ntap 964 618\nwait 0.5\ndrag 60 65 700 200 0.6\nwait 0.5\ntap 964 618\nwait 0.5\n' > furnish.txt
P='{"nowIndex":3,"nowBgPoint":[-3230,0]}'
"$TOWN" --headless --data furnish --enter diyvilla --params "$P" --script furnish.txt --dump f1.json
"$TOWN" --headless --data furnish --enter diyvilla --params "$P" --frames 20 --dump f2.json
json f2.json '
l = d["savedLayouts"]["diyvilla"]["59"]["3"]
made = [e for e in l if e["node"] == "S_sofa"]
assert len(made) == 1 and made[0]["params"]["tblIndex"] == 2, made
' || fail "a piece furnished on floor 3 is there next run"
# The elevator: a leaf opens the doors, a character from the role bar gets in, a tap on the cabin
# opens the floor choice and floor 4 is chosen; the villa reopens there and the rider steps out.
printf 'wait 0.8\ntapnode S_elevator_door\nwait 0.8\ntap 60 60\nwait 1.2\ndragnode R_adult S_elevator 0.6\nwait 1\ntap 466 740\nwait 1\ntap 512 512\nwait 6\n' > lift.txt
"$TOWN" --headless --data lift --enter diyvilla --params '{"nowIndex":2,"nowBgPoint":[-3100,0]}' --script lift.txt --dump l1.json
"$TOWN" --headless --data lift --enter diyvilla --params '{"nowIndex":4}' --frames 20 --dump l2.json
json l2.json '
sl = d["savedLayouts"]["diyvilla"]["59"]
def n(lst):
    return sum((e["node"] == "R_adult") + n(e.get("child", [])) for e in lst)
assert n(sl["2"]) == 0 and n(sl["4"]) == 1, (n(sl["2"]), n(sl["4"]))
assert any(e["node"] == "R_adult" for e in sl["4"]), "out of the cabin"
assert [e["params"]["status"] for e in sl["2"] if e["node"] == "S_elevator_door"] == [2, 2]
' || fail "the elevator carries a character from floor 2 to floor 4"
# A glass door tapped on floor 1 and the blind tapped on floor 4 are found so in the next runs.
printf 'wait 0.8\ntapnode S_glassdoor\nwait 1\n' > glass.txt
"$TOWN" --headless --data doors --enter diyvilla --params '{"nowIndex":1,"nowBgPoint":[-2000,0]}' --script glass.txt --dump g1.json
printf 'wait 0.8\ntapnode S_curtain\nwait 1\n' > blind.txt
"$TOWN" --headless --data doors --enter diyvilla --params '{"nowIndex":4,"nowBgPoint":[-3900,0]}' --script blind.txt --dump b1.json
for f in 1 4; do
  "$TOWN" --headless --data doors --enter diyvilla --params "{\"nowIndex\":$f}" --frames 20 --dump again$f.json
done
json again1.json '
l = d["savedLayouts"]["diyvilla"]["59"]["1"]
assert [e["params"].get("openTag") for e in l if e["node"] == "S_glassdoor"] == [1, 2]
' || fail "the glass door stays open"
json again4.json '
l = d["savedLayouts"]["diyvilla"]["59"]["4"]
assert [e["params"].get("openState") for e in l if e["node"] == "S_curtain"] == [2]
' || fail "the blind stays down"
# A character from the role bar put on the stage sets off the fireworks, is saved as the stage's
# child and is on the stage again next run, without fireworks.
printf 'wait 0.8\ntap 60 60\nwait 1.2\ndragnode R_adult S_stage 0.6\nwait 1.5\n' > stage.txt
"$TOWN" --headless --data stage --enter diyvilla --set HOST_LANGUAGE=zh --script stage.txt --dump st1.json
"$TOWN" --headless --data stage --enter diyvilla --set HOST_LANGUAGE=zh --frames 60 --dump st2.json
for f in st1 st2; do
  json $f.json '
stage = next(e for e in d["savedLayouts"]["diyvilla"]["59"]["2"] if e["node"] == "S_stage")
assert "R_adult" in [c["node"] for c in stage.get("child", [])], stage.get("child")
fire = [r for r in d["sounds"]["records"] if r["op"] == "start" and r["id"] == "sfx26152126"]
assert len(fire) == (1 if sys.argv[1].endswith("st1.json") else 0), fire
' || fail "the stage keeps its dancer ($f)"
done

# The stage's box covers its backdrop: a tap still reaches the screen (the track changes) and
# each of the four music discs (each turns off).
printf 'wait 1.5\ntapnode S_stage_screen\nwait 0.5\n' > screen.txt
"$TOWN" --headless --data screen --set HOST_FESTIVAL=none --enter diyvilla --params '{"nowIndex":2,"nowBgPoint":[-700,0]}' --script screen.txt \
  --dump st1.json
json st1.json 'assert any(r["id"] == "bgm26164001" and r["op"] == "start" for r in d["sounds"]["records"])' \
  || fail "a tap on the stage screen reaches it"
for k in 1 2 3 4; do
  printf "wait 1.5\ntapnode S_disk#$k\nwait 0.5\n" > disk.txt
  "$TOWN" --headless --data "disc$k" --set HOST_FESTIVAL=none --enter diyvilla --params '{"nowIndex":2,"nowBgPoint":[-700,0]}' --script disk.txt \
    --dump disk$k.json
  json disk$k.json "
def disks(n):
    if n['node'] == 'S_disk': yield n['status']
    for c in n['children']: yield from disks(c)
s = list(disks(d['nodes']))
assert s[$k - 1] == 2 and s.count(2) == 1, s
" || fail "a tap on music disc $k reaches it"
done
# The call board takes no tap itself but lets its buttons have theirs: on floor 3 the buttons
# of floors 2 and 4 open the floor choice, the current floor's lit button does nothing.
for t in 1 2 3; do
  printf "wait 0.8\ntapnode S_elevator_button@$t\nwait 1\n" > call.txt
  "$TOWN" --headless --data "call$t" --enter diyvilla --params '{"nowIndex":3,"nowBgPoint":[-3100,0]}' --script call.txt \
    --dump call$t.json
  json call$t.json "
opened = any(r['id'] == 'sfx26104019' and r['op'] == 'start' for r in d['sounds']['records'])
assert opened == ($t != 2), opened
" || fail "call button $t on floor 3 answers a tap as its floor says"
done
echo "diy villa: ok"
