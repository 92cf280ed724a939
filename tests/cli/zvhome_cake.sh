# The cake stand on the ground floor: a tap opens the cake-decorating pop-up, the cake is given
# a shape, a colour, cream and a decoration, and the close button finishes it. A second run finds
# the cake on the stand with its picture file and reopens it with the same design.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# The cake stands with its bottom centre at (332.6, 154) on screen, at scale 1.1: a decoration
# whose bottom centre is to stand at (158, 170) on the cake is let go 55 units above that point.
cat > decorate.txt <<'EOF'
tapnode S_cake_tray
wait 1
dump open.json
tapnode CakeTab@1
wait 0.4
tapnode CakeItem@12
wait 0.8
tapnode CakeTab@2
wait 0.4
tapnode CakeItem@23
wait 2.5
tapnode CakeTab@3
wait 0.4
# A slow pass of the piping bag over the cake's upper cream places: it pipes where it rests.
dragnode CakeItem@31 240 470 12
wait 1
tapnode CakeTab@4
wait 0.4
dragnode CakeItem@41 332.6 396 0.5
wait 1
dump decorated.json
tapnode Sprite@9050
wait 1.5
EOF
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":1}' --script decorate.txt \
  --dump run1.json --strict || fail "the decorating script"
json open.json '
assert d["mainLayer"]["_popup"] == "CakePopup", d["mainLayer"]
assert d["mainLayer"]["_noTouch"] is True, d["mainLayer"]
' || fail "the stand opens the cake pop-up and blocks the place"
json decorated.json '
def find(n, name):
    if n["node"] == name: yield n
    for c in n["children"]: yield from find(c, name)
cake = next(find(d["nodes"], "Cake"))
decorations = [c for c in cake["children"] if c["node"] == "CakeMove"]
assert len(decorations) == 1, "one decoration on the cake"
creams = [c for c in cake["children"] if c["node"] == "CreamSlot" and c["visible"]]
assert creams, "cream piped on the cake"
' || fail "the cake is decorated"
json run1.json '
assert d["mainLayer"]["_popup"] is None and d["mainLayer"]["_noTouch"] is False, d["mainLayer"]
starts = [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"]
assert "sfx26116090" in starts, "the cake goes to the stand"
assert d["errors"] == 0, d["errors"]
' || fail "closing finishes the cake"
[ -s data/camera/zvCake/2.png ] || fail "the cake picture is written"
head -c 8 data/camera/zvCake/2.png | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a$' \
  || fail "the cake picture is a PNG"

printf 'tapnode S_cake_tray\nwait 1\ndump reopened.json\n' > reopen.txt
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":1}' --script reopen.txt \
  --dump run2.json --strict || fail "the second run"
json run2.json '
import os
def entries(lst):
    for e in lst:
        yield e
        yield from entries(e.get("child", []))
saved = d["savedLayouts"]["zvhome"]
floor = saved["11"]["1"]
tray = next(e for e in entries(floor) if e["node"] == "S_cake_tray")
cakes = [c for c in tray.get("child", []) if c["node"] == "D_foodCake"]
assert len(cakes) == 1, "one cake on the stand"
p = cakes[0]["params"]
assert p["cakeIndex"] == 2 and p["cakeType"] == 2 and p["cakeColorId"] == 3, p
assert len(p["cakeDecInfoTb"]) == 1 and len(p["cakeCreamInfoTb"]) >= 1, p
assert os.path.isfile(p["imgName"]) and p["imgName"].endswith("/zvCake/2.png"), p["imgName"]
assert p.get("origin", "").startswith("zvhome/1/made-"), p.get("origin")
' || fail "the cake stands on the stand with its picture file and the origin of a thing made on the floor"
json reopened.json '
def find(n, name):
    if n["node"] == name: yield n
    for c in n["children"]: yield from find(c, name)
tray = next(find(d["nodes"], "S_cake_tray"))
assert any(c["node"] == "D_foodCake" for c in tray["children"]), "cake built on the stand"
cake = next(find(d["nodes"], "Cake"))
assert len([c for c in cake["children"] if c["node"] == "CakeMove"]) == 1, "same decoration"
assert [c for c in cake["children"] if c["node"] == "CreamSlot" and c["visible"]], "same cream"
' || fail "the stand's cake reopens with its design"
echo "zvhome cake: ok"
