# The snack street opens from its table (scene 25, 207 entries, 41 at the top) at its left end,
# x -100; a box lifted off the hamburger pack leaves a fresh one there; the ice-cream maker,
# opened from the machine, given a flavour and closed, writes "icecream/1.png" and the machine
# hands out an ice cream showing it on its counter; the next run finds all of it again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter snackstreet --frames 10 --dump first.json
json first.json '
assert d["mainLayer"]["_sceneId"] == 25, d["mainLayer"]
assert d["strip"]["x"] == -100, d["strip"]
floor = d["savedLayouts"]["snackstreet"]["25"]["1"]
def count(l): return sum(1 + count(e.get("child", [])) for e in l)
assert len(floor) == 41 and count(floor) == 207, (len(floor), count(floor))
started = [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"]
assert "bgm26119001" in started, started
' || fail "first entry: the table at the left end with the music set"

cat > play.txt <<'S'
scroll -3000
wait 0.2
scroll 100000
wait 0.2
dump left.json
dragnode D_hamburger_box 500 60 0.5
wait 1
tapnode S_ice_cream_machine
wait 1
tapnode IceCreamTab@2
wait 0.5
tapnode IceCreamItem@21
wait 2
tapnode Sprite@9050
wait 1.5
S
"$TOWN" --headless --data play --enter snackstreet --script play.txt --dump played.json --strict || fail "the play script"
"$TOWN" --headless --data play --enter snackstreet --frames 10 --dump again.json
json left.json 'assert d["strip"]["x"] == -100, d["strip"]' || fail "scrolled fully left the strip stands at x -100"
for f in played.json again.json; do
  json "$f" '
import os
def walk(l):
    for e in l:
        yield e
        yield from walk(e.get("child", []))
floor = d["savedLayouts"]["snackstreet"]["25"]["1"]
boxes = [e for e in walk(floor) if e["node"] == "D_hamburger_box"]
assert len(boxes) == 2, boxes
pack = next(e for e in walk(floor) if e["node"] == "S_hamburger_pack")
assert [c["node"] for c in pack["child"]] == ["D_hamburger_box"], pack
machine = next(e for e in floor if e["node"] == "S_ice_cream_machine")
assert machine["params"]["imgIndex"] == 1, machine["params"]
ices = [c for c in machine.get("child", []) if c["node"] == "D_food" and c["params"]["tag"] == 132]
assert len(ices) == 1, machine
path = ices[0]["params"]["imgName"]
assert path.endswith("/icecream/1.png") and os.path.isfile(path), path
assert ices[0]["params"]["position"][1] == 40, ices[0]["params"]
' || fail "$f: the new box on the pack and the ice cream with its picture on the machine"
done
[ -f play/camera/icecream/1.png ] || fail "the picture is under the picture folder"

"$TOWN" --check-layouts > check.txt || true
grep -q "market_snackstreet: 1/1 tables, 207 entries" check.txt || { cat check.txt >&2; fail "layout check of the street"; }
echo "snackstreet frame: ok"
