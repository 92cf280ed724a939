# A hanging lamp switched off, one play of the capsule machine and a walk out through the back
# door to the hub; the next visit finds that lamp off (openTag 2) and a capsule of colour 1
# with its card lying in the shop.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'SCRIPT'
scroll -2900
wait 0.5
tapnode S_lamp#1
wait 0.5
scroll -6500
wait 0.5
tapnode S_lotteryMachine#1
wait 5
scroll -6800
wait 0.5
tapnode S_backdoor#1
wait 0.8
tapnode S_backdoor#1
wait 2
dump left.json
SCRIPT
"$TOWN" --headless --data play --enter supermarket --script play.txt
json left.json '
assert d["scene"]["name"] != "supermarket", d["scene"]
' || fail "the back door leads to the hub"
"$TOWN" --headless --data play --enter supermarket --frames 10 --dump again.json
json again.json '
floor = d["savedLayouts"]["supermarket"]["3"]["1"]
lamps = [e["params"].get("openTag", 1) for e in floor if e["node"] == "S_fruitLamp"]
assert lamps[0] == 2 and lamps[1:] == [1] * 7, lamps
caps = [e for e in floor if e["node"] == "D_packaging" and e["params"].get("imgName") == "supermarket/dynamic/ball/1.png"]
assert len(caps) == 1, len(caps)
cards = [c["params"].get("imgName") for c in caps[0].get("child", [])]
assert cards == ["supermarket/dynamic/card/1.png"], cards
' || fail "the lamp stays off and the capsule with its card is in the shop"
echo "supermarket_moving_parts: ok"
