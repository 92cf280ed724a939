# The garden plays: the fountain tapped twice runs in its second form, a carrot picked off the
# radish tree is put on a lawn and grows again, and the dog house shuts its flap; the next run
# finds all of it in the saved layout. The tree has no tap of its own: a tap over its trunk
# rustles the bush standing behind it.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > garden.txt <<'S'
wait 1
tapnode S_fountain
wait 1
tapnode S_fountain
wait 1
dragnode D_normal@27 S_lawn@1 0.5
wait 5
scroll -800
tap 518 405
wait 1
S
"$TOWN" --headless --data data --enter Petshop --script garden.txt --strict --dump play.json
json play.json 'assert d["errors"] == 0, d["errors"]' || fail "the garden play raised an error"

"$TOWN" --headless --data data --enter Petshop --frames 30 --dump again.json
json again.json '
lst = d["savedLayouts"]["petshop"]["23"]["1"]
def walk(l, parent=None):
    for e in l:
        yield e, parent
        yield from walk(e.get("child", []), e)
entries = list(walk(lst))
fountain = next(e for e, p in entries if e["node"] == "S_fountain")
house = next(e for e, p in entries if e["node"] == "S_doghouse")
assert fountain["params"]["status"] == 2, fountain["params"]
assert house["params"]["status"] == 2, house["params"]
carrots = [(e, p) for e, p in entries if e["node"] == "D_normal" and e["params"].get("tag") == 27]
assert len(carrots) == 3, [c[0]["params"] for c in carrots]
lines = [e for e, p in entries if e["node"] == "S_line"]
assert all(sum(1 for c in l.get("child", []) if c["node"] == "D_normal") == 1 for l in lines), lines
assert any(p and p["node"] == "S_lawn" for e, p in carrots), [p and p["node"] for e, p in carrots]
assert d["errors"] == 0
' || fail "the next run finds the fountain, the dog house and the carrots"
cat > trunk.txt <<'S'
wait 1
tap 440 345
wait 0.5
S
"$TOWN" --headless --data data-trunk --enter Petshop --script trunk.txt --strict --dump trunk.json
json trunk.json '
ids = [r["id"] for r in d["sounds"]["records"]]
assert any(i in ("sfx26109034", "sfx26109035", "sfx26109036") for i in ids), ids
assert d["errors"] == 0
' || fail "a tap over the tree's trunk rustles the bush behind it"

# Nothing rests behind the radish tree, which stands in front of the garden floor at its feet: a
# carrot picked off its string and let go on the tree rests beside it, and the villa's tin let
# go into the mouth of the burrow on the right comes out of the one on the left and rests
# beside the tree too. A finger takes both again and puts them on the lawn.
cat > beside.txt <<'S'
wait 1
scroll 0
wait 0.3
drag 781.5 35.3 824.9 120 0.5
wait 1.5
scroll -500
wait 0.3
drag 513.9 319.3 902 120 0.5
wait 4
S
"$TOWN" --headless --data data-beside --enter Petshop --script beside.txt --strict --dump beside.json
read -r cx cy tx ty < <(json beside.json '
on_strip = [(n, p) for n, p in walk(d["nodes"]) if p and p.get("node") == "Strip"]
carrot = [n["position"] for n, p in on_strip if n.get("node") == "D_normal" and n.get("tag") == 27]
tin = [n["position"] for n, p in on_strip if n.get("node") == "D_food2"]
assert len(carrot) == 1 and len(tin) == 1, (carrot, tin)
(cx, cy), (tx, ty) = carrot[0], tin[0]
# The tree stands from x 754.9 to 894.9; the carrot is 20 wide, the tin 26.
assert cx - 10 >= 894.9 or cx + 10 <= 754.9, carrot
assert tx - 13 >= 894.9 or tx + 13 <= 754.9, tin
assert d["errors"] == 0, d["errors"]
print(cx, cy, tx + 10, ty + 16)  # its right part: the rabbit of tag 2 stands before the rest
') || fail "the carrot and the tin rest beside the radish tree"
printf 'wait 2\nscroll 0\nwait 0.3\ndrag %s %s 200 60 0.5\nwait 1.5\ndrag %s %s 300 60 0.5\nwait 1.5\n' \
  "$tx" "$ty" "$cx" "$cy" > take.txt
"$TOWN" --headless --data data-beside --enter Petshop --script take.txt --strict --dump taken.json
json taken.json '
on_lawn = [n for n, p in walk(d["nodes"]) if p and p.get("node") == "S_lawn"]
assert any(n.get("node") == "D_normal" and n.get("tag") == 27 for n in on_lawn), "the carrot"
assert any(n.get("node") == "D_food2" for n in on_lawn), "the tin"
assert d["errors"] == 0, d["errors"]
' || fail "a finger takes the carrot and the tin from beside the tree"
echo "petshop garden: ok"
