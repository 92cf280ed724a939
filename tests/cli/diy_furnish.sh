# Furnishing every DIY building through touches. For each building and each of its floors: the
# design button opens the item bar on the building's catalogue, the bar's first piece dragged
# out low (the finger never rises above y 150) stands on that floor where it was let go, and
# every floor keeps its piece in the next run on the same data folder. The bar steps aside
# while the piece is carried and is back 0.2 s after the release. On floor 1 a character put
# down in play is carried in decorating mode, the bar away until 2 s after its release; a
# prop of the building's table is carried the same way.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
S="--set HOST_FESTIVAL=none"

# scene | place id | x of the strip on each floor (screen x 500 over its floor) | first
# catalogue piece | x of the strip for the prop | prop class (none for the manor: the lamp is
# its only prop on floor 1, and its entry says it is not to be moved)
BUILDINGS=(
  "diyvilla|59|-1900,-600,-2900,-2900|S_sofa||"
  "diyhotel|54|-600,-600,-600|S_sofa|-3000|D_extinguisher"
  "diycountrysidemanor|69|-600,-600|S_sofa||"
  "diyluxuryhome|68|-600,-600,-600|S_sofa|0|D_normal"
  "diypalace|55|-600,-2700|S_sofa|0|D_packingbox"
  "diyhome|39|-600,-600|S_sofa||"
  "diyrestaurant|50|-600,-600|S_sofa||"
  "diymushroom|56|-600|S_sofa||"
)

bar() {  # dump -> "visible y" of the item bar
  json "$1" '
def find(n):
    if n["node"] == "DiyContentBar": return n
    for c in n["children"]:
        r = find(c)
        if r: return r
b = find(d["nodes"])
print(b["visible"], int(b["position"][1]))'
}

for row in "${BUILDINGS[@]}"; do
  IFS='|' read -r scene id stripXs piece propX prop <<< "$row"
  IFS=',' read -r -a xs <<< "$stripXs"
  floors=${#xs[@]}
  data="data-$scene"
  # One run furnishes every floor: each floor is entered, the design button tapped and the
  # bar's first piece dragged out low to (500, 150).
  : > furnish-$scene.txt
  for f in $(seq 1 "$floors"); do
    cat >> furnish-$scene.txt <<S
enter $scene {"nowIndex":$f,"nowBgPoint":[${xs[$((f - 1))]},0]}
wait 1.5
tap 964 618
wait 0.6
drag 60 65 500 150 0.6
wait 0.1
dump bar-$scene-$f-a.json
wait 0.4
dump bar-$scene-$f-b.json
wait 0.5
dump made-$scene-$f.json
S
  done
  "$TOWN" --headless --data "$data" $S --enter "$scene" --script furnish-$scene.txt --dump f1-$scene.json 2> f1-$scene.err \
    || { tail -5 f1-$scene.err >&2; fail "$scene: furnishing run"; }
  for f in $(seq 1 "$floors"); do
    [ "$(bar bar-$scene-$f-a.json)" = "False -130" ] || fail "$scene floor $f: the bar steps aside while the piece is carried"
    [ "$(bar bar-$scene-$f-b.json)" = "True 0" ] || fail "$scene floor $f: the bar is back 0.2 s after the piece is let go"
    python3 - "made-$scene-$f.json" "$scene" "$id" "$f" "$piece" "$ROOT" <<'P' || fail "$scene floor $f: the piece from the bar"
import json, sys
dump, scene, sid, floor, piece, root = sys.argv[1:]
d = json.load(open(dump))
assert d["mainLayer"]["_nowIndex"] == int(floor), d["mainLayer"]
made = [e for e in d["savedLayouts"][scene][sid][floor]
        if e["node"] == piece and e["params"].get("isDiyroom") and e["params"].get("tblIndex") is not None
        and abs(e["params"]["position"][0] - (500 - d["strip"]["x"])) < 60]
assert made, "no new piece where the finger let go"
P
  done
  # The next run on the same data folder finds a piece on every floor.
  "$TOWN" --headless --data "$data" $S --enter "$scene" --frames 30 --dump f2-$scene.json
  python3 - f1-$scene.json f2-$scene.json "$scene" "$id" "$floors" "$piece" <<'P' || fail "$scene: the pieces are kept"
import json, sys
a, b, scene, sid, floors, piece = sys.argv[1:]
before = json.load(open(a))["savedLayouts"][scene][sid]
after = json.load(open(b))["savedLayouts"][scene][sid]
for f in range(1, int(floors) + 1):
    key = lambda l: sorted(json.dumps(e["params"].get("position")) for e in l if e["node"] == piece)
    assert key(before[str(f)]) == key(after[str(f)]), f
    assert any(e["node"] == piece and e["params"].get("tblIndex") for e in after[str(f)]), f
P

  # A character put down in play, then carried while decorating: the bar steps aside and comes
  # back 2 s after the release; the character stays where it was let go.
  cat > carry-$scene.txt <<S
wait 1.5
tap 60 60
wait 1.2
dragnode R_child 400 300 0.6
wait 2
tap 964 618
wait 0.6
dragnode R_child 650 300 0.6
wait 1.5
dump carry-$scene-a.json
wait 1
dump carry-$scene-b.json
S
  "$TOWN" --headless --data "carry-$scene" $S --enter "$scene" --params '{"nowBgPoint":[-600,0]}' --script carry-$scene.txt \
    --dump carry-$scene.json 2> carry-$scene.err || { tail -5 carry-$scene.err >&2; fail "$scene: carrying run"; }
  [ "$(bar carry-$scene-a.json)" = "False -130" ] || fail "$scene: the bar steps aside while a character is carried"
  [ "$(bar carry-$scene-b.json)" = "True 0" ] || fail "$scene: the bar is back 2 s after the character is let go"
  json carry-$scene.json '
x = d["strip"]["x"]
def roles(n):
    if n["node"] == "FixedNode": return  # the role bar keeps its own characters
    if n["node"] == "R_child": yield n
    for c in n["children"]: yield from roles(c)
r = list(roles(d["nodes"]))
assert len(r) == 1 and abs(r[0]["world"][0] - 650) < 60, [c["world"] for c in r]
' || fail "$scene: the character carried while decorating stands where it was let go"

  # A prop of the building's table, carried while decorating.
  if [ -n "$prop" ]; then
    cat > prop-$scene.txt <<S
wait 1.5
tap 964 618
wait 0.6
dump prop-$scene-0.json
dragnode $prop 500 300 0.6
wait 1.5
dump prop-$scene-a.json
wait 1
S
    "$TOWN" --headless --data "prop-$scene" $S --enter "$scene" --params "{\"nowIndex\":1,\"nowBgPoint\":[$propX,0]}" \
      --script prop-$scene.txt --dump prop-$scene.json 2> prop-$scene.err || { tail -5 prop-$scene.err >&2; fail "$scene: prop run"; }
    [ "$(bar prop-$scene-a.json)" = "False -130" ] || fail "$scene: the bar steps aside while a prop is carried"
    [ "$(bar prop-$scene.json)" = "True 0" ] || fail "$scene: the bar is back after the prop is let go"
    python3 - prop-$scene-0.json prop-$scene.json "$prop" <<'P' || fail "$scene: the prop carried while decorating"
import json, sys
a, b, prop = sys.argv[1:]
def props(f):
    out = []
    def walk(n):
        if n["node"] == prop: out.append(n["world"])
        for c in n["children"]: walk(c)
    walk(json.load(open(f))["nodes"])
    return out
before, after = props(a), props(b)
assert len(before) == len(after), (before, after)
assert any(abs(w[0] - 500) < 60 for w in after) and before != after, (before, after)
P
  fi
done
echo "diy furnish: ok"
