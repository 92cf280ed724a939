# Gift delivery from end to end: a script picks the pet shop in the crystal ball (its third
# bubble in the first group), taps the floating sleigh and waits out the cut-scene; the three
# gifts of the sleigh are then in the shared drop list for the pet shop, the sleigh is empty and
# the place is open again. Entering the pet shop in the same data folder finds them there, once.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'tapnode S_crystalball_frame#3\nwait 1.5\ntapnode S_carriage\nwait 30\n' > deliver.txt
"$TOWN" --headless --data data --enter christmashouse --script deliver.txt --dump sent.json
json sent.json '
lst = d["storage"]["MARKET_DIY_ROLE_DISCARD_DATA"]
assert len(lst) == 3, lst
for e in lst:
    p = e["params"]
    assert e["node"] == "D_packingbox" and e["sceneId"] == 23 and e["nowIndex"] == 1, e
    assert "z" not in p and 1100 <= p["position"][0] <= 1300 and 700 <= p["position"][1] <= 780, e
    assert e["child"][0]["node"] == "D_toy", e
def walk(l):
    for e in l:
        yield e
        yield from walk(e.get("child", []))
top = d["savedLayouts"]["christmashouse"]["32"]["1"]
sleigh = [e for e in top if e["node"] == "S_carriage"][0]
assert not [e for e in walk(sleigh.get("child", [])) if e["node"] == "D_packingbox"], sleigh
assert d["mainLayer"]["_noTouch"] is False and d["native"]["banner"] == "shown", (d["mainLayer"], d["native"])
assert [l for l in d["log"] if l.startswith("点击建筑")] == ["点击建筑\tpetshop"]
assert d["errors"] == 0
' || fail "the sleigh delivers its three gifts to the pet shop"

"$TOWN" --headless --data data --enter Petshop --frames 90 --dump arrived.json
"$TOWN" --headless --data data --enter Petshop --frames 30 --dump again.json
json arrived.json '
assert d["storage"]["MARKET_DIY_ROLE_DISCARD_DATA"] == [], d["storage"]["MARKET_DIY_ROLE_DISCARD_DATA"]
boxes = [e for e in d["savedLayouts"]["petshop"]["23"]["1"] if e["node"] == "D_packingbox"]
assert len(boxes) == 3 and all(b["child"][0]["node"] == "D_toy" for b in boxes), boxes
assert d["errors"] == 0
' || fail "the pet shop takes the gifts in"
json again.json '
boxes = [e for e in d["savedLayouts"]["petshop"]["23"]["1"] if e["node"] == "D_packingbox"]
assert len(boxes) == 3, len(boxes)
' || fail "the gifts arrive once"
echo "christmashouse delivery: ok"
