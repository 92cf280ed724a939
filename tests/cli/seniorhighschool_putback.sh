# Props lifted and let go where they lie stay with their holders: the picture and the pen
# container on the classroom's wall cabinet stay on its top, and the drone stays on the drone
# console's desk top (not in the empty place beside it). The next run finds them so.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > one.txt <<'S'
wait 0.5
drag 389 290 389 291 0.5    # picture 19 on the wall cabinet's top
wait 1
dragnode D_pen_container D_pen_container
wait 1
S
"$TOWN" --headless --data data --enter seniorhighschool --script one.txt --dump one.json
"$TOWN" --headless --data data --enter seniorhighschool --frames 30 --dump one2.json
json one2.json '
lst = d["savedLayouts"]["seniorhighschool"]["61"]["1"]
cab = [e for e in lst if e["node"] == "S_cabinet1"][0]
kids = cab.get("child", [])
pics = sorted(c["params"].get("imgName", "") for c in kids if c["node"] == "D_normal")
assert pics == ["seniorhighschool/dynamic/normal/19.png", "seniorhighschool/dynamic/normal/20.png"], kids
pen = [c for c in kids if c["node"] == "D_pen_container"]
assert len(pen) == 1 and abs(pen[0]["params"]["position"][1] - 249.3) < 3, pen
shelf = [e for e in lst if e["node"] == "S_shelf2"][0]
assert not [c for c in shelf.get("child", []) if c["node"] == "D_pen_container"], shelf
assert d["errors"] == 0
' || fail "the wall cabinet keeps its picture and pen container on its top"

cat > two.txt <<'S'
wait 1
dragnode D_uav D_uav
wait 1.5
S
"$TOWN" --headless --data data --enter seniorhighschool --params '{"nowIndex":2}' --script two.txt --dump two.json
"$TOWN" --headless --data data --enter seniorhighschool --params '{"nowIndex":2}' --frames 30 --dump two2.json
json two2.json '
lst = d["savedLayouts"]["seniorhighschool"]["61"]["2"]
console = [e for e in lst if e["node"] == "S_model_console"][0]
uav = [c for c in console.get("child", []) if c["node"] == "D_uav"]
assert len(uav) == 1 and abs(uav[0]["params"]["position"][1] - 100.1) < 3, console.get("child")
for c in console.get("child", []):
    if c["node"] == "S_place_empty": assert not c.get("child"), c
assert d["errors"] == 0
' || fail "the drone stays on the console"
echo "seniorhighschool put-back: ok"
