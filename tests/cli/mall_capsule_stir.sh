# The capsule machine stirs its eggs: while the picks turn (1.5 s to 4.75 s after the tap) the
# pick tips sweep through the eggs, which were asleep at the drum's floor, and push them about;
# none leaves the drum. The first run spends one of two tickets; the second run on the same data
# finds one ticket stored and its draw stirs the eggs again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# Dumps 0.25 s apart: one before the picks start, thirteen while they turn.
draw() {
  {
    echo "tapnode EggMachine"
    echo "wait 1.5"  # the eggs fall and come to rest
    echo "tap 603.3 95.8"
    echo "wait 1.4"
    echo "dump $1-0.json"
    for i in $(seq 1 13); do echo "wait 0.25"; echo "dump $1-$i.json"; done
    echo "wait 9"
  } > "$1.txt"
}
draw first
draw second
"$TOWN" --headless --data data --enter select --set NUMBER_LUCKY_DRAWS=2 --script first.txt --strict \
  --dump first.json || fail "the first draw"
"$TOWN" --headless --data data --enter select --script second.txt --strict --dump second.json || fail "the second draw"

check() {
  python3 - "$1" <<'EOF'
import json, sys
name = sys.argv[1]
# The drum's edge chain (screen space at 1024 x 768, where the screen offsets are 0).
drum = [(383.17, 145.49), (360.43, 177.68), (344.87, 212.92), (341.68, 253.77), (349.00, 295.94),
        (364.93, 329.00), (392.51, 358.15), (423.29, 379.21), (457.14, 390.90), (494.00, 389.86),
        (531.14, 382.15), (562.88, 360.97), (588.08, 335.59), (609.59, 303.07), (618.51, 264.37),
        (616.75, 224.81), (606.19, 192.59), (586.51, 159.60), (557.69, 136.65), (527.74, 118.59),
        (494.54, 110.63), (455, 110), (413.25, 125.43)]
def inside(x, y):
    c = False
    for (x1, y1), (x2, y2) in zip(drum, drum[1:] + drum[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            c = not c
    return c
def eggs(f):
    d = json.load(open(f))
    def walk(n):
        yield n
        for c in n.get("children", []): yield from walk(c)
    pop = next(n for n in walk(d["nodes"]) if n["node"] == "PopupEgg")
    # The drum eggs are the pop-up's pictures at depth 5.
    return [tuple(c["world"]) for c in pop["children"] if c["node"] == "Sprite" and c["z"] == 5]
frames = [eggs(f"{name}-{i}.json") for i in range(14)]
assert all(len(f) == 8 for f in frames), [len(f) for f in frames]
# The egg's circle is centred 10 above its origin.
out = [(i, e) for i, f in enumerate(frames) for e in f if not inside(e[0], e[1] + 10)]
assert not out, ("eggs outside the drum", out[:4])
moved = [max(abs(f[k][0] - frames[0][k][0]) + abs(f[k][1] - frames[0][k][1]) for f in frames) for k in range(8)]
assert sum(m > 5 for m in moved) >= 4, ("eggs hardly moved during the draw", [round(m, 1) for m in moved])
steps = sum(1 for a, b in zip(frames, frames[1:]) if any(abs(p[0] - q[0]) + abs(p[1] - q[1]) > 1 for p, q in zip(a, b)))
assert steps >= 8, ("the eggs stood still between most dumps", steps)
EOF
}
check first || fail "the picks push the eggs about in the drum during the first draw"
check second || fail "the picks push the eggs about in the drum during the second draw"
json first.json "assert d['storage']['NUMBER_LUCKY_DRAWS'] == 1, d['storage']" || fail "the first draw spends a ticket"
json second.json "assert d['storage']['NUMBER_LUCKY_DRAWS'] == 0, d['storage']" \
  || fail "the second run finds one ticket stored and spends it"
echo "mall capsule stir: ok"
