# The music box steps the nursery's music to the first radio tune; four presses of the
# machine's left down button drop a new toy that the next run finds; two runs in one data folder
# each end with the table's three balloons in the place and in the saved layout; a baby lifted
# out of its car is put back and found seated there.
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
# The small car's baby (baby "23", holder 41) is lifted out onto the floor in one run, put back
# into the car in the next, and found seated there in a third.
printf 'wait 0.5\ndragnode R_baby#4 250 120 0.5\nwait 1\n' > out.txt
"$TOWN" --headless --data data4 --enter Nursery --script out.txt --dump car1.json
json car1.json '
cars = [e for e in d["savedLayouts"]["nursery"]["12"]["1"] if e["node"] == "D_babycar" and e["params"]["tblIndex"] == 41]
assert not [c for c in cars[0].get("child", []) if c["node"] == "R_baby"], cars
assert any(e["node"] == "R_baby" and e["params"].get("name") == "23" for e in d["savedLayouts"]["nursery"]["12"]["1"])
assert d["errors"] == 0
' || fail "the car's baby lifted out"
# Lifted out onto the floor, the baby is the third baby in draw order.
printf 'wait 0.5\ndragnode R_baby#3 D_babycar@2 0.5\nwait 1\n' > back.txt
"$TOWN" --headless --data data4 --enter Nursery --script back.txt --dump car2.json
"$TOWN" --headless --data data4 --enter Nursery --frames 10 --dump car3.json
json car3.json '
cars = [e for e in d["savedLayouts"]["nursery"]["12"]["1"] if e["node"] == "D_babycar" and e["params"]["tblIndex"] == 41]
babies = [c for c in cars[0].get("child", []) if c["node"] == "R_baby"]
assert len(babies) == 1 and babies[0]["params"]["name"] == "23" and babies[0]["parentId"] == 41, babies
assert babies[0]["params"]["status"] == 2, babies
def find(n):
    if n["node"] == "D_babycar" and any(c["node"] == "R_baby" and c["status"] == 2 for c in n["children"]): return True
    return any(find(c) for c in n["children"])
assert find(d["nodes"]), "the baby sits in the car"
assert d["errors"] == 0
' || fail "the baby put back in the car is found there seated"
echo "nursery toys: ok"
