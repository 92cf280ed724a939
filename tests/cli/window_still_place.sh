# A place whose picture stands still presents no frame in the window: the bakery and the
# nursery, idle from their fourth second on (their ovens, balloons and bath water move off
# screen or by less than a pixel's worth).
source "$(dirname "$0")/lib.sh"
export SDL_VIDEODRIVER=dummy
cd "$WORK"

for place in bakery Nursery; do
  "$TOWN" --window --data "data-$place" --enter "$place" --frames 301 --frame-log "$place.log" \
    2> "$place.err" &
done
wait
for place in bakery Nursery; do
  grep -q "running headless" "$place.err" && fail "$place: no window with the dummy video driver"
  python3 - "$place.log" <<'PY' || fail "$place: frames presented while it stands still"
import sys
lines = [l.split() for l in open(sys.argv[1]) if not l.startswith("#")]
assert lines, "no frame presented at all"
frames = [int(l[0]) for l in lines]
late = [f for f in frames if 240 <= f <= 300]
assert not late, "%d frames presented between 240 and 300: %s" % (len(late), late[:10])
PY
done
echo "still places: ok"
