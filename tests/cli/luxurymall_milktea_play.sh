# The pearl play can be finished through drags: the straw is dragged to and fro across the tea,
# row by row from the bottom of the play area to its top, each drag starting on the straw's lower
# body where it stands. Every pearl of the six levels is caught, the progress icons lie inside
# the play area, the pop-up closes by itself and the machine's exit holds the six drinks, saved.
# A second run on the same data folder plays again and adds six more.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# The play area's origin on screen is (102, 159). The straw's centre P follows a finger at F as
# (F.x - 35, F.y + 8.3) and its tip lies at F + (-97.2, -142.1), so finger rows 142.1 above the
# tip rows cover y 142 to 348 of the play area, and x 160 to 828 takes the tip from 63 to 731.
python3 - > play.txt <<'EOF'
OX, OY = 102, 159
tips = [142, 175, 210, 245, 280, 315, 348]
P = (493.1, 350.4)
out = ["scroll -1100", "wait 0.5", "tapnode S_milktea_screen", "wait 3", "dump open.json"]
k = 0
for c in range(17):
    for ty in (tips if c % 2 == 0 else tips[::-1]):
        fx, fy = (160 if k % 2 == 0 else 828), ty + 142.1
        # On the straw 145 below its centre along its length (it leans 25 degrees).
        sx, sy = P[0] - 61.3 + OX, P[1] - 131.4 + OY
        out.append(f"drag {sx:.1f} {sy:.1f} {fx + OX:.1f} {fy + OY:.1f} 1.0")
        P = (fx - 35, fy + 8.3)
        k += 1
out += ["wait 4", "dump done.json"]
print("\n".join(out))
EOF

check='
def walk(n):
    yield n
    for c in n["children"]: yield from walk(c)
def saved(l):
    for e in l:
        yield e
        yield from saved(e.get("child", []))
lst = d["savedLayouts"]["luxurymall"]["45"]["1"]
machine = next(e for e in lst if e["node"] == "S_milktea_machine")
exit_ = next(e for e in saved(machine.get("child", [])) if e["node"] == "S_milktea_exit")
drinks = sorted(e["params"]["tag"] for e in exit_.get("child", []) if e["node"] == "D_drinks")
shown = [n for n in walk(d["nodes"]) if n["node"] == "S_milktea_exit"][0]
'
for run in 1 2; do
  "$TOWN" --headless --data data --set HOST_FESTIVAL=none --enter luxurymall --script play.txt 2> run$run.err \
    || { tail -5 run$run.err >&2; fail "run $run of the play"; }
  json open.json '
def walk(n):
    yield n
    for c in n["children"]: yield from walk(c)
bar = next(n for n in walk(d["nodes"]) if n["node"] == "ProgressBar")
icons = [c for c in bar["children"] if c["z"] == 1]
assert len(icons) == 6, icons
for i in icons:
    x, y = i["world"][0] - 102, i["world"][1] - 159
    assert 0 < x < 820 and 0 < y < 450, (x, y)
' || fail "run $run: the six progress icons lie inside the play area"
  json done.json "$check
assert d['mainLayer']['_popup'] is None, d['mainLayer']
sucked = [r for r in d['sounds']['records'] if r['op'] == 'start' and r['id'] == 'sfx26152005']
levels = [r for r in d['sounds']['records'] if r['op'] == 'start' and r['id'] == 'sfx26152017']
assert len(sucked) == 35 and len(levels) == 6, (len(sucked), len(levels))
assert drinks == sorted(list(range(50, 56)) * $run), drinks
assert len([c for c in shown['children'] if c['node'] == 'D_drinks']) == 6 * $run
assert d['errors'] == 0
" || fail "run $run: six levels finished, the pop-up closed and six more drinks wait in the exit"
done
echo "luxurymall milk-tea play: ok"
