# The club floor opens from its table with the speaker raising the first track; every table is
# checked; taps on the speaker, the left window leaf and a chess-board button are kept: the
# next run is silent and shows the second game.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter seniorhighschool --params '{"nowIndex":2}' --frames 60 --dump club.json
json club.json '
def count(es): return sum(1 + count(e.get("child", [])) for e in es)
saved = d["savedLayouts"]["seniorhighschool"]["61"]["2"]
assert d["errors"] == 0, d["errors"]
assert len(saved) == 29 and count(saved) == 72, (len(saved), count(saved))
fades = [r for r in d["sounds"]["records"] if r["id"] == "bgm26127001" and r["op"] == "fade"]
assert fades and fades[0]["value"] == 1, d["sounds"]["records"][:6]
' || fail "floor 2 from its table with the first track raised"

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_seniorhighschool: 2/2 tables, 374 entries" check.txt || { cat check.txt >&2; fail "the school's tables"; }
if awk '/^market_/ {s = ($1 == "market_seniorhighschool:")} s && /Config2.*unknown class/' check.txt | grep -q .; then
  fail "unknown class in the club table"
fi

cat > play.txt <<'S'
wait 1
tapnode S_sound
wait 0.5
scroll -2000
wait 0.5
tapnode S_window@1
wait 0.5
tapnode S_checkerboard_btn@2
wait 0.5
S
"$TOWN" --headless --data play --enter seniorhighschool --params '{"nowIndex":2}' --script play.txt --dump played.json
"$TOWN" --headless --data play --enter seniorhighschool --params '{"nowIndex":2}' --frames 60 --dump again.json
for f in played.json again.json; do
  json $f '
def find(es, node, tag=None):
    for e in es:
        if e["node"] == node and (tag is None or e["params"].get("tag") == tag): return e
        r = find(e.get("child", []), node, tag)
        if r: return r
saved = d["savedLayouts"]["seniorhighschool"]["61"]["2"]
assert find(saved, "S_sound2")["params"]["status"] == 1
assert find(saved, "S_window2", 1)["params"]["isOpen"] is True
assert find(saved, "S_checkerboard")["params"]["tag"] == 2
' || fail "speaker off, leaf open and game 2 kept ($f)"
done
json again.json '
raised = [r for r in d["sounds"]["records"] if r["op"] == "fade" and r.get("value") == 1]
assert not raised, raised
' || fail "the second run stays silent"
echo "seniorhighschool club: ok"
