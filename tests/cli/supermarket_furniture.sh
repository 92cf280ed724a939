# A fruit-counter door opened in one run is open in the next (one door with status 1), and the
# tasting table's cover, moved onto the deli counter and given back over the tasting table,
# stands on it at (57, 103).
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'SCRIPT'
scroll -2800
wait 0.5
tapnode S_cabinet_door#1
wait 0.5
dragnode D_cover#1 S_desk_6
wait 1
dump moved.json
dragnode D_cover#1 D_food@369
wait 1
SCRIPT
"$TOWN" --headless --data play --enter supermarket --script play.txt
"$TOWN" --headless --data play --enter supermarket --frames 10 --dump again.json

CHECK='
found = {"doors": [], "covers": []}
def walk(es, parent):
    for e in es:
        if e["node"] == "S_cabinet_door": found["doors"].append(e["params"].get("status"))
        if e["node"] == "D_cover": found["covers"].append((parent, e["params"].get("position")))
        walk(e.get("child", []), e["node"])
walk(d["savedLayouts"]["supermarket"]["3"]["1"], None)
'
json moved.json "$CHECK"'
assert found["covers"] and found["covers"][0][0] == "S_desk_6", found
' || fail "the cover was moved off the tasting table"
json again.json "$CHECK"'
assert sorted(found["doors"]) == [1, 2, 2, 2, 2], found
assert found["covers"] == [("S_desk_5", [57, 103])], found
' || fail "one open cabinet door and the cover back on the tasting table"
echo "supermarket_furniture: ok"
