# The club floor's play machines: a mallet dragged across the air-hockey table is saved with
# the other mallet and the puck and starts there next run; the arcade cabinet's game is built
# and played for ten seconds without an error; the club table has no unknown class.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'S'
wait 0.5
dragnode S_ice_handle@1 S_ice_ball 0.6
wait 2
S
"$TOWN" --headless --data play --enter seniorhighschool --params '{"nowIndex":2}' --script play.txt --dump played.json
json played.json '
desk = [e for e in d["savedLayouts"]["seniorhighschool"]["61"]["2"] if e["node"] == "S_ice_desk"][0]["params"]
assert d["errors"] == 0, d["errors"]
hp = desk["handlePosTb"]
assert len(hp) == 2 and len(desk["icePos"]) == 2, desk
assert abs(hp[0][0] - 120) > 20 or abs(hp[0][1] - 140) > 20, hp
open("saved.txt", "w").write("%f %f" % tuple(hp[0]))
' || fail "mallets and puck saved after a drag"

"$TOWN" --headless --data play --enter seniorhighschool --params '{"nowIndex":2}' --frames 2 --dump again.json
json again.json '
def find(n, name, out):
    if n.get("node") == name: out.append(n)
    for c in n.get("children", []): find(c, name, out)
    return out
x, y = map(float, open("saved.txt").read().split())
h = [n for n in find(d["nodes"], "S_ice_handle", []) if n["tag"] == 1][0]["position"]
assert abs(h[0] - x) < 0.5 and abs(h[1] - y) < 0.5, (h, x, y)
' || fail "the next run starts the mallet where it was left"

cat > arcade.txt <<'S'
wait 0.5
tapnode S_game_machine
wait 1
drag 300 300 700 200 2
wait 6.5
S
"$TOWN" --headless --data arcade --enter seniorhighschool --params '{"nowIndex":2}' --script arcade.txt --dump arcade.json
json arcade.json '
def find(n, name, out):
    if n.get("node") == name: out.append(n)
    for c in n.get("children", []): find(c, name, out)
    return out
assert d["errors"] == 0 and not [l for l in d["log"] if l.startswith("[ERROR]")], d["errors"]
m = find(d["nodes"], "S_game_machine", [])[0]
assert len(find(m, "Map", [])) == 1 and len(find(m, "Player", [])) == 1 and len(find(m, "Stone", [])) == 7, m["children"][:3]
jingle = [r for r in d["sounds"]["records"] if r["id"] == "sfx26139010" and r["op"] == "start"]
assert len(jingle) == 1, jingle
' || fail "the arcade game built and played"

set +e
"$TOWN" --check-layouts > check.txt
set -e
if awk '/^market_/ {s = ($1 == "market_seniorhighschool:")} s && /Config2.*unknown class/' check.txt | grep -q .; then
  cat check.txt >&2
  fail "unknown class in the club table"
fi
echo "seniorhighschool arcade: ok"
