# Props and babies of the nursery let go where they stand stay with their holders, where they
# stood: a diaper on the long desk (not swallowed by the dustbin in front of it), a fruit in the
# food cabinet, a kettle on the feeding desk, a block on its tower, a balloon on its string, a
# toy on the bathroom floor (not taken by the baby there), a movable chair beside the bathtub,
# the play room's chair baby in its seat. The pacifier of the baby laid in the cot at start is
# found by a finger where it lies.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

items="D_diaper#1 D_foodFruit@31 D_kettle@6 D_blocks@4 D_ballon@4 D_toy@93 D_movechair@4 R_baby#2"
"$TOWN" --headless --data data --enter Nursery --frames 30 --dump before.json || fail "the first look"
{ echo "wait 0.8"; for i in $items; do echo "dragnode $i $i 0.4"; echo "wait 1.5"; done; } > back.txt
"$TOWN" --headless --data data --enter Nursery --script back.txt --strict --dump after.json || fail "the put-back script"
python3 -c '
import json
def places(f):
    out = {}
    def walk(l, holder):
        for e in l:
            p = e["params"]
            key = (e["node"], p.get("name") if e["node"] == "R_baby" else p.get("tag"))
            out.setdefault(key, []).append((holder, p.get("position")))
            walk(e.get("child", []), e["node"])
    walk(json.load(open(f))["savedLayouts"]["nursery"]["12"]["1"], None)
    return out
a, b = places("before.json"), places("after.json")
for key in [("D_diaper", 1), ("D_foodFruit", 31), ("D_kettle", 6), ("D_blocks", 4), ("D_ballon", 4), ("D_toy", 93), ("D_movechair", 4), ("R_baby", "147")]:
    x, y = sorted(a[key], key=str), sorted(b[key], key=str)
    assert [h for h, _ in x] == [h for h, _ in y], (key, x, y)
    assert all(abs(p[0] - q[0]) < 1 and abs(p[1] - q[1]) < 1 for (_, p), (_, q) in zip(x, y)), (key, x, y)
d = json.load(open("after.json"))
lifts = [r for r in d["sounds"]["records"] if r["id"] == "sfx26101001" and r["op"] == "start"]
assert len(lifts) >= 8, lifts
assert d["errors"] == 0
' || fail "props and babies let go where they stand stay where they stood"

# The cot baby's pacifier (the third pacifier in draw order) is lifted off the lying baby.
printf 'wait 0.8\ndragnode D_nipple#3 300 100 0.5\nwait 1.5\n' > nipple.txt
"$TOWN" --headless --data data2 --enter Nursery --script nipple.txt --strict --dump nipple.json || fail "the pacifier script"
json nipple.json '
def held(l, inside):
    return [inside for e in l if e["node"] == "D_nipple"] + [x for e in l for x in held(e.get("child", []), inside + [e["node"]])]
where = held(d["savedLayouts"]["nursery"]["12"]["1"], [])
assert ["S_bed1", "R_baby"] not in where, where
' || fail "the pacifier of the baby in the cot is taken by a finger"
echo "nursery put-back: ok"
