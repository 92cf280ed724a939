# The production line: the stirrer stirs its batter, four presses move every bowl four stops,
# the finished product lands on the output table, and the next run finds the line where it was.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

{
  echo "tapnode S_machine_stir"
  echo "wait 2.5"
  for i in 1 2 3 4; do echo "tapnode S_conveyor_button"; echo "wait 2.5"; done
} > line.txt
"$TOWN" --headless --data data --enter bakery --script line.txt --dump line.json
json line.json '
names = [e["name"] for e in d["analytics"]]
assert names.count("recordzvmkfst147") == 1, names
assert names.count("recordzvmkfst148") == 4, names
assert names.count("recordzvmkfst149") == 1, names
assert d["errors"] == 0 and not [l for l in d["log"] if l.startswith("[ERROR]")]
lst = d["savedLayouts"]["bakery"]["21"]["1"]
belt = next(e for e in lst if e["node"] == "S_conveyor_belt")
bowls = [e for e in belt["child"] if e["node"] == "S_conveyor_bowl"]
stirred = next(b for b in bowls if b["params"]["tag"] == 4)
assert stirred["params"]["hasPaste"] is False, stirred
table = next(e for e in lst if e["node"] == "S_conveyor_table")
assert any(c["node"] == "D_dough" for c in table.get("child", [])), table
' || fail "stir, four presses and a product on the table"

"$TOWN" --headless --data data --enter bakery --frames 10 --dump again.json
json again.json '
route = [(-35, 280), (81, 192), (177, 192), (349, 192), (521, 192), (693, 192), (849, 192),
         (1035, 106), (1067, 24), (884, 24), (728, 24), (551, 24), (410, 24), (230, 24)]
stops = [1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]
lst = d["savedLayouts"]["bakery"]["21"]["1"]
belt = next(e for e in lst if e["node"] == "S_conveyor_belt")
for b in (e for e in belt["child"] if e["node"] == "S_conveyor_bowl"):
    p = b["params"]
    stop = stops[(stops.index(stops[p["tag"] - 1]) + 4) % 12]
    assert p["nextPosId"] == stop + 1, (p["tag"], p["nextPosId"], stop)
    x, y = p["position"]
    assert abs(x - route[stop - 1][0]) < 3 and abs(y - route[stop - 1][1]) < 3, (p["tag"], p["position"])
' || fail "the next run finds every bowl four stops on"
echo "bakery line: ok"
