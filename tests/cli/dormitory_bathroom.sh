# The girls' bathroom as a finger finds it. The two bath balls hang from the hook rail under
# the shower head: each is lifted by a touch on it (the shower in front gives those touches to
# them), leaves the rail and hangs again on the hook it is let go at; the shower beside them
# still turns its water on. A shampoo bottle let go where it stood is back on its shelf board.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

rail='
lst = d["savedLayouts"]["dormitory"]["60"]["1"]
rail = [e for e in lst if e["node"] == "S_couple"][0]
hung = [c["params"]["position"] for c in rail.get("child", []) if c["node"] == "D_bathball"]
loose = [e for e in lst if e["node"] == "D_bathball"]
'
cat > balls.txt <<'S'
wait 0.8
scroll -2900
wait 0.3
# Hooks at x 356.6 and 377.6 (strip x 3256.6 and 3277.6), under the shower head.
drag 356 547 450 150 0.6
wait 1.5
drag 380 547 520 150 0.6
wait 1.5
dump off.json
drag 450 150 364 545 0.6
wait 1.5
drag 520 150 385 545 0.6
wait 1.5
tapnode S_shower#2
wait 0.5
S
"$TOWN" --headless --data data --enter dormitory --script balls.txt --strict --dump out.json || fail "the bath-ball script"
json off.json "$rail"'
assert hung == [] and len(loose) == 2, (hung, loose)
' || fail "both bath balls are lifted off the rail under the shower"
json out.json "$rail"'
assert sorted(hung) == [[12, -15], [33, -15]] and not loose, (hung, loose)
water = [r for r in d["sounds"]["records"] if r["id"] == "sfx26108005" and r["op"] == "start"]
assert len(water) == 1, water
assert d["errors"] == 0
' || fail "the bath balls hang on their hooks again and the shower runs"

# Props let go where they stand stay with their holders, where they stood: a shampoo bottle
# on its board, the blind-box cover and a front-row doll on their shelf, a low make-up item on
# the make-up shelf, a controller on the lounge table, a snack in the wheelbarrow, a hanging on
# its hook.
items="D_shampoo_bottle#4 D_cover D_blind_box_doll@3 D_makeup@7 D_handle#1 D_packaging@2 D_hangings@2#2"
"$TOWN" --headless --data data2 --enter dormitory --frames 30 --dump before.json || fail "the first look"
{ echo "wait 0.8"; for i in $items; do echo "dragnode $i $i 0.4"; echo "wait 1.5"; done; } > back.txt
"$TOWN" --headless --data data2 --enter dormitory --script back.txt --strict --dump after.json || fail "the put-back script"
places='
import json
def places(f):
    out = {}
    def walk(l, holder):
        for e in l:
            key = (e["node"], e["params"].get("tag"))
            out.setdefault(key, []).append((holder, e["params"].get("position")))
            walk(e.get("child", []), e["node"])
    walk(json.load(open(f))["savedLayouts"]["dormitory"]["60"]["1"], None)
    return out
a, b = places("before.json"), places("after.json")
landings = [r for r in json.load(open("after.json"))["sounds"]["records"] if r["id"] == "sfx26101003" and r["op"] == "start"]
assert len(landings) == 7, landings  # each item was lifted and landed
for key in [("D_shampoo_bottle", 20), ("D_cover", 44), ("D_blind_box_doll", 3), ("D_makeup", 7), ("D_handle", None), ("D_packaging", 2), ("D_hangings", 2)]:
    x, y = sorted(a[key], key=str), sorted(b[key], key=str)
    assert [h for h, _ in x] == [h for h, _ in y], (key, x, y)
    assert all(abs(p[0] - q[0]) < 1 and abs(p[1] - q[1]) < 1 for (_, p), (_, q) in zip(x, y)), (key, x, y)
'
python3 -c "$places" || fail "props let go where they stand stay where they stood"
echo "dormitory bathroom: ok"
