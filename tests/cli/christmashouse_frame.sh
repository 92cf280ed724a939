# The Christmas house opens from its table under scene 32 with both tracks and its stored
# table; a script tapping the radio and the door finds both switched in the next run, and
# track 1 fading out after game start.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter christmashouse --frames 30 --dump first.json
json first.json '
assert d["mainLayer"]["_sceneId"] == 32, d["mainLayer"]
lst = d["savedLayouts"]["christmashouse"]["32"]["1"]
count = lambda l: sum(1 + count(e.get("child", [])) for e in l if e["node"] != "PartNode")
assert len(lst) == 29 and count(lst) == 119, (len(lst), count(lst))
table = d["storage"]["market_christmashouse_MARKET_CHRISTMASHOUSE_CONFIG"]
assert len(table) == 29 and count(table) == 119
starts = [r["id"] for r in d["sounds"]["records"] if r["op"] == "start" and r["id"].startswith("bgm")]
assert starts == ["bgm26102022", "bgm29701003"], starts
assert d["errors"] == 0
' || fail "first entry from the table"

printf 'tapnode S_radio\nwait 1\ntapnode S_home_door\nwait 1\n' > taps.txt
"$TOWN" --headless --data data --enter christmashouse --script taps.txt --dump taps.json
"$TOWN" --headless --data data --enter christmashouse --frames 60 --dump again.json
json again.json '
lst = d["savedLayouts"]["christmashouse"]["32"]["1"]
def walk(l):
    for e in l:
        yield e
        yield from walk(e.get("child", []))
status = {e["node"]: e["params"].get("status") for e in walk(lst) if e["node"] in ("S_radio", "S_home_door")}
assert status == {"S_radio": 1, "S_home_door": 2}, status
fades = [r for r in d["sounds"]["records"] if r["id"] == "bgm26102022" and r["op"] == "fade"]
assert fades[0]["value"] == 1 and fades[0]["seconds"] == 0, fades
assert fades[-1]["value"] == 0 and fades[-1]["seconds"] == 0.5, fades
assert d["errors"] == 0
' || fail "radio and door kept; track 1 fades after game start"

"$TOWN" --check-layouts > check.txt || true
grep -q "market_christmashouse: 1/1 tables, 119 entries" check.txt || fail "layout check of the Christmas house"
echo "christmashouse frame: ok"
