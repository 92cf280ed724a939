# What hangs holds nothing, in every place: a prop let go over something hanging from a hook,
# a rail, a hanger or a nail falls past it (to the floor or to what takes it below) and never
# sits on it. Cases over several places, each checked over two runs on one data folder: after
# the drop no saved entry lies in a hanging thing that the table did not put there.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# The hooks, rails, hangers and nails of the places (their classes in the tables).
HANGING='S_couple S_cabinetHock S_packe_hook S_zvhome_shelf S_chili_kebab S_umbrella_bucket S_hanger S_play_hanger S_tie_empty S_wrap_shelf S_rack S_nail S_bowl_shelf S_clip_shelf S_hangerPoint S_plate S_fireplace_empty S_hanging_machine'

# name | scene | params | table | steps (';' between lines) | the dropped prop's class
cases=(
  "dorm|dormitory|{}|market_dormitory/app/dormitory/Config.json|scroll -2755.1;wait 0.5;drag 501.5 536 522.5 536 0.6|D_bathball"
  "home|zvhome|{\"nowIndex\":1,\"disableNewUserGuide\":true}|market_zvhome/app/zvhome/Config1.json|dragnode D_umbrella D_handbag 0.6|D_umbrella"
  "upper|zvhome|{\"nowIndex\":2}|market_zvhome/app/zvhome/Config2.json|dragnode D_towel@2 D_clothes@52 0.6|D_towel"
  "couture|couture|{}|market_couture/app/couture/Config.json|dragnode D_tie@1 D_clothes@439 0.6|D_tie"
  "nursery|Nursery|{}|market_nursery/app/nursery/Config.json|dragnode D_bathtowel@2 D_clothes@65 0.6|D_bathtowel"
  "shop|supermarket|{}|market_supermarket/app/supermarket/Config.json|dragnode D_drinks@72#6 D_packaging@39#1 0.6|D_drinks"
)

cat > check.py <<'EOF'
import json, sys
hanging = set(sys.argv[1].split())
def stacked(lst):
    # Entries lying in a prop that hangs from a hanging holder: (holder, prop, entry) triples.
    out = {}
    def walk(l, path):
        for e in l:
            if len(path) >= 2 and path[-2] in hanging and path[-1].startswith("D_"):
                k = (path[-2], path[-1], e["node"])
                out[k] = out.get(k, 0) + 1
            walk(e.get("child", []), path + [e["node"]])
    walk(lst, [])
    return out
table = stacked(json.load(open(sys.argv[2])))
d = json.load(open(sys.argv[3]))
scene = next(v for k, v in d["savedLayouts"].items() if k.lower() == sys.argv[4].lower())
lst = next(iter(scene.values()))[sys.argv[5]]
now = stacked(lst)
extra = {k: v - table.get(k, 0) for k, v in now.items() if v > table.get(k, 0)}
assert not extra, ("something sits on a hanging thing", extra)
assert not d["errors"], d["errors"]
EOF

for c in "${cases[@]}"; do
  IFS='|' read -r name scene params tbl steps prop <<< "$c"
  floor=$(python3 -c "import json; print(json.loads('$params').get('nowIndex', 1))")
  { echo "wait 0.5"; tr ';' '\n' <<< "$steps"; echo "wait 2"; } > "$name.txt"
  "$TOWN" --headless --data "data-$name" --enter "$scene" --params "$params" --script "$name.txt" \
    --dump "$name-1.json" 2> "$name-1.err" || { tail "$name-1.err" >&2; fail "$name: the run ended badly"; }
  "$TOWN" --headless --data "data-$name" --enter "$scene" --params "$params" --frames 10 \
    --dump "$name-2.json" 2> "$name-2.err" || { tail "$name-2.err" >&2; fail "$name: the second run ended badly"; }
  for run in 1 2; do
    python3 check.py "$HANGING" "$ROOT/markets/$tbl" "$name-$run.json" "$scene" "$floor" ||
      fail "$name: the $prop let go over a hanging thing does not sit on it (run $run)"
  done
done
echo "host hanging holders: ok"
