# The music box steps the nursery's music to the first radio tune; four presses of the
# machine's left down button drop a new toy that the next run finds; two runs in one data folder
# each end with the table's three balloons in the place and in the saved layout.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'wait 0.5\ntapnode S_sound\nwait 1\n' > box.txt
"$TOWN" --headless --data data --enter Nursery --script box.txt --dump box.json
json box.json '
assert d["storage"]["market_nursery_NURSERY_MUSIC_INDEX"] == 2, d["storage"]["market_nursery_NURSERY_MUSIC_INDEX"]
assert any(r["op"] == "fade" and r["id"] == "bgm26108004" and r["value"] == 1 for r in d["sounds"]["records"])
assert d["errors"] == 0
' || fail "music box tap"

printf 'wait 0.5\ntapnode S_button@2\nwait 0.8\ntapnode S_button@2\nwait 0.8\ntapnode S_button@2\nwait 0.8\ntapnode S_button@2\nwait 2\n' > machine.txt
"$TOWN" --headless --data data3 --enter Nursery --script machine.txt --dump machine.json
"$TOWN" --headless --data data3 --enter Nursery --frames 10 --dump machine2.json
json machine2.json '
toys = [e["params"] for e in d["savedLayouts"]["nursery"]["12"]["1"] if e["node"] == "D_toy" and e["params"].get("isNew")]
assert len(toys) == 1 and toys[0]["tag"] == 52, toys
assert d["errors"] == 0
' || fail "four left down presses drop the toy of tag 52"

for run in 1 2; do
  "$TOWN" --headless --data data2 --enter Nursery --frames 300 --dump balloons$run.json
  json balloons$run.json '
def count(n, name): return 0 if n["node"] == "FixedNode" else (n["node"] == name) + sum(count(c, name) for c in n["children"])
def saved(l, name): return sum((e["node"] == name) + saved(e.get("child", []), name) for e in l)
assert count(d["nodes"], "D_ballon") == 3, count(d["nodes"], "D_ballon")
assert saved(d["savedLayouts"]["nursery"]["12"]["1"], "D_ballon") == 3
assert d["storage"]["market_nursery_NURSERY_BALLONCOUNT"] == 3, d["storage"]["market_nursery_NURSERY_BALLONCOUNT"]
assert d["errors"] == 0
' || fail "three balloons in run $run"
done
echo "nursery toys: ok"
