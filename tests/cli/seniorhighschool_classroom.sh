# The classroom floor has no unknown class left; taps on a laptop (twice), the desk lamp, the
# ceiling light and the swivel chair are kept in the saved layout and found by a second run.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

set +e
"$TOWN" --check-layouts > check.txt
set -e
if awk '/^market_/ {s = ($1 == "market_seniorhighschool:")} s && /Config1.*unknown class/' check.txt | grep -q .; then
  cat check.txt >&2; fail "unknown classes in the classroom table"
fi

cat > play.txt <<'S'
scroll -2700
wait 0.5
tapnode S_computer#1
wait 0.8
tapnode S_computer#1
wait 0.8
tap 500 300
wait 0.3
tapnode S_top_light
wait 0.3
tap 626 290    # the swivel chair's seat, behind the desk right of the desk lamp
wait 1
S
"$TOWN" --headless --data play --enter seniorhighschool --script play.txt --dump played.json
"$TOWN" --headless --data play --enter seniorhighschool --frames 30 --dump again.json
for f in played.json again.json; do
  json $f '
def all(es, node):
    for e in es:
        if e["node"] == node: yield e
        yield from all(e.get("child", []), node)
saved = d["savedLayouts"]["seniorhighschool"]["61"]["1"]
laptops = [e["params"].get("status", 1) for e in all(saved, "S_computer")]
assert 4 in laptops, laptops
assert next(all(saved, "S_desk_lamp"))["params"]["status"] == 2
assert next(all(saved, "S_top_light"))["params"]["status"] == 2
assert next(all(saved, "S_chair1"))["params"]["status"] == 2
' || fail "laptop, lamps and chair kept ($f)"
done
echo "seniorhighschool classroom: ok"
