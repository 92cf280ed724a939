# Where a finger meets the dormitory's furniture. A ball let go over the boys' chair below its
# seat lands on the seat; a tap on the light a mirror lamp casts over the mirror switches the
# lamp off; a book on the lounge cart lifted and let go where it stood keeps its place in the
# row (each book in front of those to its right).
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'S'
wait 0.8
scroll 0
wait 0.5
drag 783 150 475 85 0.6
wait 1.2
scroll -1246
wait 0.5
tap 512 560
wait 0.5
scroll -3540
wait 0.5
drag 511 305 512 306 0.4
wait 1.2
S
"$TOWN" --headless --data data --enter dormitory --script play.txt --strict --dump out.json || fail "the play script"
json out.json '
lst = d["savedLayouts"]["dormitory"]["60"]["1"]
chair = [e for e in lst if e["node"] == "S_chair1"][0]
seat = [c for c in chair["child"] if c["node"] == "S_chair_top"][0]
assert [c["node"] for c in seat.get("child", [])] == ["D_ball"], seat
assert not [e for e in lst if e["node"] == "D_ball"], "the ball fell to the floor"
lamps = [e["params"].get("status", 1) for e in lst if e["node"] == "S_mirror_lamp"]
assert lamps == [2, 1, 1, 1, 1, 1], lamps
cart = [e for e in lst if e["node"] == "S_cart"][0]
books = [c["params"] for c in cart["child"] if c["node"] == "D_normal"]
xs = [b["position"][0] for b in books]
assert xs == sorted(xs) and abs(xs[1] - 92) <= 2, xs
assert all(b["z"] == 1003 - int(b["position"][0] / 20 + 0.5) for b in books), books
assert [b["z"] for b in books] == [999, 998, 997, 996], books
' || fail "the chair seat, the mirror lamp and the cart row answer as a finger expects"
echo "dormitory fingers: ok"
