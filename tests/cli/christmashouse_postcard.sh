# A postcard: the box opens the pop-up, a crayon dragged out of its bar draws across the card,
# and the back key leaves at once. The card is written as picture 1 and counted, the banner is
# back, and the next run finds the postcard prop with that picture in the cottage.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'tapnode S_postCard\nwait 1\ndrag 716 372 300 200 1\nwait 0.5\nback\nwait 1\n' > card.txt
"$TOWN" --headless --data data --enter christmashouse --script card.txt --dump card.json
json card.json '
assert d["storage"]["market_christmashouse_DRAW_CARD_INDEX"] == 1, d["storage"].keys()
assert d["native"]["banner"] == "shown", d["native"]
assert d["errors"] == 0
' || fail "card counted and banner back"
file="$(find data -path '*drawCard/1.png' | head -1)"
[ -n "$file" ] || fail "card picture written"
head -c 8 "$file" | od -An -c | grep -q "P   N   G" || fail "card picture is a PNG"

"$TOWN" --headless --data data --enter christmashouse --frames 20 --dump again.json
json again.json '
lst = d["savedLayouts"]["christmashouse"]["32"]["1"]
photos = [e for e in lst if e["node"] == "D_photo"]
assert len(photos) == 1 and photos[0]["params"]["imgName"].endswith("/drawCard/1.png"), photos
assert d["errors"] == 0
' || fail "postcard prop kept with its picture"
# Closed with its close button in play, the box drops the card: it falls to the floor in front of
# the box (below the floor's back line, not at the box's wall height) and a finger can carry it.
cat > closed.txt <<'SCRIPT'
tapnode S_postCard
wait 1
drag 716 372 300 200 1
wait 0.5
tap 872 461    # the pop-up's close button
wait 3
dump dropped.json
dragnode D_photo 400 120 0.5
wait 1
dump carried.json
SCRIPT
"$TOWN" --headless --data closed --enter christmashouse --script closed.txt
CARD='
lst = d["savedLayouts"]["christmashouse"]["32"]["1"]
photos = [e["params"]["position"] for e in lst if e["node"] == "D_photo"]
assert len(photos) == 1, photos
'
json dropped.json "$CARD"'
assert photos[0][1] < 200 and abs(photos[0][0] - 3365.6) <= 25, photos
' || fail "the card fell to the floor in front of the box"
json carried.json "$CARD"'
assert photos[0][0] < 3300, photos
' || fail "the dropped card can be carried"
echo "christmashouse postcard: ok"
