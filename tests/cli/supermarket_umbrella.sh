# An umbrella lifted out of the bucket and let go above its rim stands on the bucket's upper
# point (70, 50), and is there in the next run; one let go low stands on the lower point.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'SCRIPT'
wait 1
drag 150 280 160 360 0.5   # the umbrella's foot ends above the rim
wait 1.5
drag 187 300 160 250 0.5   # the other one's foot ends low in the bucket
wait 1.5
SCRIPT
"$TOWN" --headless --data play --enter supermarket --script play.txt
"$TOWN" --headless --data play --enter supermarket --frames 10 --dump again.json

json again.json '
found = {}
def walk(es, parent):
    for e in es:
        if e["node"] == "D_umbrella": found[e["params"]["tag"]] = (parent, e["params"]["position"])
        walk(e.get("child", []), e["node"])
walk(d["savedLayouts"]["supermarket"]["3"]["1"], None)
assert found == {3: ("S_umbrella_bucket", [70, 50]), 4: ("S_umbrella_bucket", [50, 30])}, found
' || fail "umbrellas from above and from below the rim stand on the bucket's two points"
echo "supermarket_umbrella: ok"
