# The dormitory's furniture keeps what the child switched: the laptop tapped twice is off, the
# speaker off (its music faded out), one room lamp dark, the fill light off and a swivel chair
# raised; a second run finds the same values and fades the music out at game start.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_dormitory: 1/1 tables, 213 entries, 0 unknown" check.txt || fail "every class of the dormitory is known"

cat > play.txt <<'S'
wait 0.8
tapnode S_computer
wait 0.8
tapnode S_computer
wait 0.8
tapnode S_speaker
wait 0.6
tapnode S_lamp@1
wait 0.3
tapnode S_fill_light
wait 0.3
tapnode S_chair1
wait 1
S
"$TOWN" --headless --data data --enter dormitory --script play.txt --dump f1.json
"$TOWN" --headless --data data --enter dormitory --frames 60 --dump f2.json
for f in f1.json f2.json; do
json $f '
found = {}
def walk(l):
    for e in l:
        found.setdefault(e["node"], []).append(e["params"])
        walk(e.get("child", []))
walk(d["savedLayouts"]["dormitory"]["60"]["1"])
assert [p.get("status") for p in found["S_computer"]] == [4], found["S_computer"]
assert [p.get("status") for p in found["S_speaker"]] == [1], found["S_speaker"]
assert sum(p.get("isBright") is False for p in found["S_lamp"]) == 1, found["S_lamp"]
assert [p.get("status") for p in found["S_fill_light"]] == [0], found["S_fill_light"]
assert sorted(p.get("status") for p in found["S_chair1"]) == [1, 1, 2], found["S_chair1"]
fades = [r for r in d["sounds"]["records"] if r["id"] == "bgm26172001" and r["op"] == "fade"]
assert fades and fades[-1]["value"] == 0, fades
assert sum(r["id"] == "bgm26172001" and r["op"] == "start" for r in d["sounds"]["records"]) == 1
assert d["errors"] == 0
' || fail "the switched furniture is saved ($f)"
done
echo "dormitory furniture: ok"
