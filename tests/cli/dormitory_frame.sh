# The dormitory opens from its table (68 entries, 213 in all, no character) with its music; a
# character from the role bar laid on a bed, a shower and a bin switched are found in a second
# run.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_dormitory: 1/1 tables, 213 entries" check.txt || fail "layout check of the dormitory"

"$TOWN" --headless --data data --enter dormitory --frames 30 --dump first.json
json first.json '
assert d["mainLayer"]["_sceneId"] == 60 and d["mainLayer"]["_nowIndex"] == 1 and d["mainLayer"]["class"] == "Main"
lst = d["savedLayouts"]["dormitory"]["60"]["1"]
count = lambda l: sum(1 + count(e.get("child", [])) for e in l if e["node"] != "PartNode")
roles = lambda l: sum((e["node"].startswith("R_")) + roles(e.get("child", [])) for e in l)
assert len(lst) == 68 and count(lst) == 213 and roles(lst) == 0, (len(lst), count(lst), roles(lst))
assert any(r["id"] == "bgm26172001" and r["op"] == "start" for r in d["sounds"]["records"])
assert d["errors"] == 0
' || fail "first entry from the table"

cat > play.txt <<'S'
wait 0.8
tap 60 60
wait 1.2
dragnode R_child S_bed 0.6
wait 1
tapnode S_shower
wait 0.5
tapnode S_dustbin2
wait 0.5
S
"$TOWN" --headless --data data --enter dormitory --script play.txt --dump p1.json
"$TOWN" --headless --data data --enter dormitory --frames 30 --dump p2.json
for f in p1.json p2.json; do
json $f '
lst = d["savedLayouts"]["dormitory"]["60"]["1"]
beds = [e for e in lst if e["node"] == "S_bed"]
assert [c["node"] for c in beds[0].get("child", [])] == ["D_tape_player", "R_child"], beds[0]
assert any(e["node"] == "S_shower" and e["params"].get("status") == 2 for e in lst)
assert any(e["node"] == "S_dustbin2" and e["params"].get("status") == 2 for e in lst)
assert d["errors"] == 0
' || fail "the play is saved ($f)"
done
json p2.json '
def find(n, inside):
    if n.get("node") == "FixedNode": return  # the role bar keeps its own characters
    if n.get("node") == "R_child": yield inside
    for c in n.get("children", []): yield from find(c, n.get("node"))
assert list(find(d["nodes"], None)) == ["S_bed"], list(find(d["nodes"], None))
' || fail "the character is in its bed in the second run"
echo "dormitory frame: ok"
