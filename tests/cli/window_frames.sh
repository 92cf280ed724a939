# The window draws only what changed: a place standing still presents no frame, a finger's
# change is presented in the very frame it is made, and the frame log has a line a presented frame.
source "$(dirname "$0")/lib.sh"
export TOWN_FIXTURES=1 SDL_VIDEODRIVER=dummy
cd "$WORK"

set +e
"$TOWN" --headless --frame-log x.log --frames 1 2> /dev/null
rc=$?
set -e
[ $rc -eq 2 ] || fail "--frame-log without the window exited $rc, not 2"

# The cup is lifted a second after the place opened and carried for half a second.
printf 'wait 1\ndump still.json\ndrag 700 160 520 300 0.5\nwait 2\n' > lift.txt
"$TOWN" --window --data data --enter fixture --script lift.txt --frame-log frames.log --dump end.json 2> run.err ||
  { tail -5 run.err >&2; fail "window run"; }
grep -q "running headless" run.err && fail "no window with the dummy video driver"
python3 - still.json end.json frames.log <<'PY' || fail "frames presented"
import json, sys
still = json.load(open(sys.argv[1]))["frames"]
end = json.load(open(sys.argv[2]))["frames"]
lines = [l.split() for l in open(sys.argv[3]) if not l.startswith("#")]
assert lines and all(len(l) == 5 for l in lines), lines[:3]
frames = [int(l[0]) for l in lines]
assert frames == sorted(set(frames)), "frame numbers not increasing"
assert all(float(l[3]) >= 0 and int(l[4]) > 0 for l in lines)
shown = set(frames)
# Standing still for the last half second before the finger: nothing presented.
assert not shown & set(range(still - 30, still + 1)), sorted(shown & set(range(still - 30, still + 1)))
# The finger goes down before the next frame (the press alone changes no pixel of the cup, so
# that frame is presented only if something else changed) and every frame it moves is presented.
assert set(range(still + 2, still + 32)) <= shown, sorted(set(range(still + 2, still + 32)) - shown)
# Once the cup has come to rest the place stands still again.
assert not shown & set(range(end - 60, end + 1)), sorted(shown & set(range(end - 60, end + 1)))
PY
echo "window frames: ok"
