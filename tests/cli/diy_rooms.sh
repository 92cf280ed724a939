# The DIY places: every table is checked, each place opens from its table and saves it, the
# house keeps its list apart from the room's, a piece dragged out of the item bar in furnishing
# mode is found in a second run, the refresh brings back the bare room, and food let go over
# the house's tissue box falls to the floor.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_diyroom: 2/2 tables, 101 entries" check.txt || fail "first room's tables"
grep -q "market_diyroom02: 1/1 tables, 31 entries" check.txt || fail "second room's table"
grep -q "market_diyhouse: 1/1 tables, 126 entries" check.txt || fail "house table"
unknown=$(awk '/^market_/ {diy = ($1 ~ /^market_(diyroom|diyroom02|diyhouse):$/)} diy && /unknown class/ {print $NF}' check.txt | sort -u | tr '\n' ' ')
[ -z "$unknown" ] || fail "unknown classes: $unknown"

roots() {  # file package scene -> root entries saved
  python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(len(d['savedLayouts'][sys.argv[2]][sys.argv[3]]['1']))" "$@"
}
key() {  # file key -> stored value
  python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(json.dumps(d['storage'].get(sys.argv[2])))" "$@"
}

"$TOWN" --headless --data data --enter diyroom --frames 40 --dump room.json
[ "$(roots room.json diyroom 30)" = 45 ] || fail "first room saves 45 roots"
[ "$(key room.json market_diyroom_NOW_TBLINDEX)" = 15 ] || fail "first-run NOW_TBLINDEX"
"$TOWN" --headless --data data --enter diyroom --params '{"isDiyhouse":true}' --frames 40 --dump house.json
[ "$(roots house.json diyhouse 30)" = 62 ] || fail "house saves 62 roots"
"$TOWN" --headless --data data --enter diyroom02 --frames 40 --dump room02.json
[ "$(roots room02.json diyroom02 31)" = 21 ] || fail "second room saves 21 roots"

# Furnishing: the design button, the bar's first item into room 1, a tap on a floor, the
# button again.
cat > furnish.txt <<'S'
wait 0.5
scroll -1500
wait 0.3
tap 964 618
wait 0.5
drag 60 65 500 220 0.6
wait 0.5
tap 300 60
wait 0.3
tap 964 618
wait 0.5
S
"$TOWN" --headless --data data --enter diyroom --script furnish.txt --frames 10 --dump f1.json
"$TOWN" --headless --data data --enter diyroom --frames 10 --dump f2.json
json f2.json '
lst = d["savedLayouts"]["diyroom"]["30"]["1"]
made = [e for e in lst if e["node"] == "S_sofa" and e["params"].get("tblIndex") == 15]
assert len(made) == 1, made
assert made[0]["params"]["isDiyroom"] is True
assert d["storage"]["market_diyroom_NOW_TBLINDEX"] == 16
assert d["storage"]["market_diyroom_FIRST_DIY"] == 0
def find(n, name):
    if n["node"] == name: yield n
    for c in n["children"]: yield from find(c, name)
assert sum(1 for _ in find(d["nodes"], "S_sofa")) == 3
' || fail "the piece from the bar is there in the next run"

printf 'wait 0.5\ntap 964 708\nwait 1.5\n' > refresh.txt
"$TOWN" --headless --data data --enter diyroom --script refresh.txt --dump r1.json
"$TOWN" --headless --data data --enter diyroom --frames 10 --dump r2.json
[ "$(roots r2.json diyroom 30)" = 16 ] || fail "the refresh leaves the bare room"
[ "$(key r2.json market_diyroom_NOW_TBLINDEX)" = 2 ] || fail "the refresh sets NOW_TBLINDEX 2"
[ "$(key r2.json market_diyroom_TBLINDEX_POOL)" = "[]" ] || fail "the refresh empties the pool"
"$TOWN" --headless --data data --enter diyroom --params '{"isDiyhouse":true}' --frames 10 --dump house2.json
[ "$(roots house2.json diyhouse 30)" = 62 ] || fail "the room's refresh leaves the house alone"
# In the house, food let go over the tissue box falls past the waiting tissue (which hangs from
# the box and takes nothing) to the floor below, where a finger finds it.
printf 'wait 0.8\ndragnode D_food S_tissue_box 0.6\nwait 1.5\n' > tissue.txt
"$TOWN" --headless --data tissue --enter diyroom --params '{"isDiyhouse":true,"nowBgPoint":[-5600,0]}' --script tissue.txt \
  --dump tissue.json
json tissue.json '
l = d["savedLayouts"]["diyhouse"]["30"]["1"]
food = [e for e in l if e["node"] == "D_food" and e["params"].get("tag") == 8]
assert len(food) == 1 and food[0]["params"]["position"][1] < 381.7, food
box = next(e for e in l if e["node"] == "S_tissue_box")
assert [k["node"] for k in box.get("child", [])] == ["D_paper"], box
assert not box["child"][0].get("child"), box
' || fail "food let go over the tissue box falls to the floor"
echo "diy rooms: ok"
