# The chocolate bar packed in the shut drawer of the bedside cabinet cannot be pulled out: the
# touch search skips what an untouchable packaging carries, so the line that drags it fails.
# Once the drawer is open, the same drag takes it out.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

where='
def entries(l, parent):
    for e in l:
        yield e, parent
        yield from entries(e.get("child", []), e["node"])
def holder(d, node, tag):
    l = d["savedLayouts"]["christmashouse"]["32"]["1"]
    found = [p for e, p in entries(l, "strip") if e["node"] == node and e["params"].get("tag") == tag]
    assert len(found) == 1, (node, tag, found)
    return found[0]
'
cat > shut.txt <<'S'
wait 0.5
dragnode D_food@143 600 150 0.5
wait 1
S
set +e
"$TOWN" --headless --data shut --enter christmashouse --script shut.txt --strict --dump shut.json 2> shut.err
rc=$?
set -e
[ $rc -eq 1 ] && grep -q "line 2: .*lifts nothing: D_food@143" shut.err ||
  fail "a finger lifts the chocolate bar out of the shut drawer (exit $rc)"
json shut.json "
$where
assert holder(d, 'D_food', 143) == 'D_packaging', holder(d, 'D_food', 143)
assert holder(d, 'D_packaging', 22) == 'S_drawer', holder(d, 'D_packaging', 22)
assert d['errors'] == 0
" || fail "the chocolate bar stays packed in the shut drawer"

cat > open.txt <<'S'
wait 0.5
tapnode S_drawer
wait 1
dragnode D_food@143 600 150 0.5
wait 1
S
"$TOWN" --headless --data open --enter christmashouse --script open.txt --strict --dump open.json
json open.json "
$where
assert holder(d, 'D_food', 143) == 'strip', holder(d, 'D_food', 143)
assert holder(d, 'D_packaging', 22) == 'S_drawer'
" || fail "the chocolate bar of the open drawer can be taken out"
echo "christmashouse drawer: ok"
