# The rest of the snack street keeps what the child did: the lucky cat stopped (with the coin
# it spat), the sound box off, a freezer panel open, one more sushi from the mat, the guitar case
# shut and the graffiti wall's picture "snackstreet/0.png" under the picture folder, all found
# again in a second run; the layout check knows every class of the street.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > corner.txt <<'S'
dragnode D_painting S_graffiti_wall 1
wait 0.5
tapnode S_sound
wait 0.5
tapnode S_guitar_box
wait 0.5
tapnode S_lucky_cat
wait 2
tapnode S_freezerdoor
wait 1
tapnode S_sushi_roll
wait 1
S
"$TOWN" --headless --data data --enter snackstreet --script corner.txt --strict --dump played.json || fail "the corner script"
"$TOWN" --headless --data data --enter snackstreet --frames 10 --dump again.json
json again.json '
import os
def walk(l):
    for e in l:
        yield e
        yield from walk(e.get("child", []))
floor = d["savedLayouts"]["snackstreet"]["25"]["1"]
one = lambda n: next(e for e in walk(floor) if e["node"] == n)
assert one("S_lucky_cat")["params"]["status"] == 1, one("S_lucky_cat")
coins = [e for e in walk(floor) if e["node"] == "D_coin" and e["params"].get("imgName") == "snackstreet/dynamic/coin.png"]
assert len(coins) == 1, coins
assert one("S_sound")["params"]["status"] == 1, one("S_sound")
assert any(e["params"].get("status") == 2 for e in walk(floor) if e["node"] == "S_freezerdoor"), "no panel open"
assert sum(e["node"] == "D_food" and e["params"].get("tag") == 128 for e in walk(floor)) == 4, "no new sushi"
assert one("S_guitar_box")["params"]["status"] == 1, one("S_guitar_box")
wall = one("S_graffiti_wall")["params"]["imgTexture"]
assert wall.endswith("/snackstreet/0.png") and os.path.isfile(wall), wall
' || fail "the second run finds the cat, the box, the panel, the sushi, the case and the wall"
[ -f data/camera/snackstreet/0.png ] || fail "the wall picture is under the picture folder"
"$TOWN" --check-layouts > all.txt || true
grep -q "^market_snackstreet: 1/1 tables, 207 entries, 0 unknown" all.txt || { grep -A5 "^market_snackstreet" all.txt >&2; fail "unknown classes in the street"; }
echo "snackstreet corner: ok"
