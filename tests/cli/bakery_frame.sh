# The bakery opens from its table, saves every entry, starts its music and records its entry
# event once (none after a reset); the next run reopens from the saved layout.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter bakery --frames 30 --dump first.json
json first.json '
assert d["mainLayer"]["_sceneId"] == 21, d["mainLayer"]
lst = d["savedLayouts"]["bakery"]["21"]["1"]
count = lambda l: sum(1 + count(e.get("child", [])) for e in l if e["node"] != "PartNode")
assert len(lst) == 51 and count(lst) == 221, (len(lst), count(lst))
assert d["storage"]["market_bakery_BAKERY_CAKE_PHOTO_NUM"] == 0, d["storage"].keys()
assert any(r["id"] == "bgm26115001" and r["op"] == "start" for r in d["sounds"]["records"])
assert sum(e["name"] == "recordzvmkfst151" for e in d["analytics"]) == 1, d["analytics"]
assert d["errors"] == 0
' || fail "first entry from the table"

"$TOWN" --headless --data data --enter bakery --params '{"isReset":true}' --frames 10 --dump reset.json
json reset.json '
assert not any(e["name"] == "recordzvmkfst151" for e in d["analytics"]), d["analytics"]
' || fail "no entry event after a reset"

"$TOWN" --headless --data data --enter bakery --frames 10 --dump again.json
python3 - first.json again.json <<'PY' || fail "second run reopens the saved layout"
import json, sys
a = json.load(open(sys.argv[1]))["savedLayouts"]["bakery"]["21"]["1"]
b = json.load(open(sys.argv[2]))["savedLayouts"]["bakery"]["21"]["1"]
names = lambda l: [(e["node"], names(e.get("child", []))) for e in l]
assert names(a) == names(b)
PY

"$TOWN" --check-layouts > check.txt || true
grep -q "market_bakery: 1/1 tables, 221 entries" check.txt || fail "layout check of the bakery"
echo "bakery frame: ok"
