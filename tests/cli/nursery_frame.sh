# The nursery opens from its table on scene 12 with its keys and its four tracks; the UFO lamp's
# star show raises the lullaby and ends by itself; a run left during a show keeps no hit mask;
# the shower head fills the shower tub, which the next run finds filled with the shower on.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter Nursery --frames 30 --dump first.json
json first.json '
assert d["mainLayer"]["_sceneId"] == 12, d["mainLayer"]
lst = d["savedLayouts"]["nursery"]["12"]["1"]
count = lambda l: sum(1 + count(e.get("child", [])) for e in l if e["node"] != "PartNode")
assert len(lst) == 71 and count(lst) == 224, (len(lst), count(lst))
st = d["storage"]
assert st["market_nursery_MARKET_FIRSET_ENTER_SCENE12"] == 1 and st["market_nursery_NURSERY_MUSIC_INDEX"] == 1
assert "market_nursery_NURSERY_BALLONCOUNT" in st
recs = d["sounds"]["records"]
starts = [r["id"] for r in recs if r["op"] == "start" and r["id"].startswith("bgm261080")]
assert starts == ["bgm26108001", "bgm26108004", "bgm26108005", "bgm26108006"], starts
assert any(r["op"] == "fade" and r["id"] == "bgm26108001" and r["value"] == 1 for r in recs)
assert d["errors"] == 0
' || fail "first entry from the table"

printf 'wait 0.5\ntapnode S_ufolamp\nwait 11\n' > show.txt
"$TOWN" --headless --data data --enter Nursery --script show.txt --dump show.json
json show.json '
recs = d["sounds"]["records"]
i = next(i for i, r in enumerate(recs) if r["op"] == "start" and r["id"] == "sfx26118030")
after = recs[i:]
assert any(r["op"] == "fade" and r["id"] == "bgm26108006" and r["value"] == 1 for r in recs[i-6:i+6]), "lullaby raised"
j = next(j for j, r in enumerate(after) if r["op"] == "start" and r["id"] == "sfx26118031")
assert 9.9 <= after[j]["time"] - after[0]["time"] <= 10.2, after[j]["time"] - after[0]["time"]
assert any(r["op"] == "fade" and r["id"] == "bgm26108001" and r["value"] == 1 for r in after[j:]), "track 1 back"
assert d["errors"] == 0
' || fail "star show"

printf 'wait 0.5\ntapnode S_ufolamp\nwait 1\n' > cut.txt
"$TOWN" --headless --data data --enter Nursery --script cut.txt --dump cut.json
"$TOWN" --headless --data data --enter Nursery --frames 10 --dump after.json
json after.json '
def masks(l): return sum((e["node"] == "S_normal") + masks(e.get("child", [])) for e in l)
assert masks(d["savedLayouts"]["nursery"]["12"]["1"]) == 0
assert d["errors"] == 0
' || fail "no mask kept after leaving during a show"

printf 'wait 0.5\ntapnode S_nozzle\nwait 1.5\n' > shower.txt
"$TOWN" --headless --data data --enter Nursery --script shower.txt --dump shower.json
"$TOWN" --headless --data data --enter Nursery --frames 10 --dump filled.json
json filled.json '
tub = [e for e in d["savedLayouts"]["nursery"]["12"]["1"] if e["node"] == "S_bathtub" and e["params"].get("tag") == 2][0]
tap = [c for c in tub["child"] if c["node"] == "S_tap"][0]
assert tub["params"]["status"] > 0 and tap["params"]["status"] == 2, (tub["params"], tap["params"])
assert d["errors"] == 0
' || fail "shower fills its tub for good"

"$TOWN" --check-layouts > check.txt || true
grep -q "market_nursery: 1/1 tables, 224 entries, 0 unknown" check.txt || fail "layout check of the nursery"
echo "nursery frame: ok"
