# The club floor's photo button and vending machine: a press writes club photo 1 and prints a
# photo prop that shows it; a tap drops a drink into the tray. The next run finds the photo,
# the five shelf drinks and the tray drink again; no class of these corners is unknown.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'S'
wait 1
tapnode S_model_btn_photo
wait 1.5
tapnode S_vending_machine
wait 3
S
"$TOWN" --headless --data play --enter seniorhighschool --params '{"nowIndex":2}' --script play.txt --dump played.json
[ -s play/camera/club/1.png ] || fail "club photo 1 written"
json played.json '
def find(es, node):
    for e in es:
        if e["node"] == node: return e
        r = find(e.get("child", []), node)
        if r: return r
saved = d["savedLayouts"]["seniorhighschool"]["61"]["2"]
assert d["errors"] == 0, d["errors"]
assert d["storage"]["market_seniorhighschool_CLUB_PHOTO_NUM"] == 1, d["storage"]
photo = find(saved, "D_photo2")
assert photo and photo["params"]["cameraPhotoPath"].endswith("/camera/club/1.png"), photo
machine = find(saved, "S_vending_machine")
assert len(machine["params"]["goodsInfoTb"]) == 5, machine["params"]
drinks = [c for c in machine.get("child", []) if c["node"] == "D_drinks"]
assert len(drinks) == 1 and drinks[0]["params"]["angle"] == 90, machine.get("child")
' || fail "photo number, photo prop and the machine's shelf and tray saved"

"$TOWN" --headless --data play --enter seniorhighschool --params '{"nowIndex":2}' --frames 60 --dump again.json
json again.json '
def find(n, name, out):
    if n.get("node") == name: out.append(n)
    for c in n.get("children", []): find(c, name, out)
    return out
machine = find(d["nodes"], "S_vending_machine", [])[0]
drinks = [c for c in machine["children"] if c.get("node") == "D_drinks" and c["visible"]]
assert len(drinks) == 6, drinks
assert sum(1 for c in drinks if c["position"][1] < 100) == 1, drinks
photos = find(d["nodes"], "D_photo2", [])
assert len(photos) == 1 and photos[0]["children"], photos
' || fail "the next run shows six drinks and the photo"

set +e
"$TOWN" --check-layouts > check.txt
set -e
for c in S_vending_machine S_vending_machine_door S_vending_machine_screen S_model_console S_model_btn_turn S_model_btn_photo S_model_rocker S_model_screen S_model_printer S_model_cabinet S_model_table; do
  if awk '/^market_/ {s = ($1 == "market_seniorhighschool:")} s && /unknown class/' check.txt | grep -qw "$c"; then
    fail "unknown class $c"
  fi
done
echo "seniorhighschool drone corner: ok"
