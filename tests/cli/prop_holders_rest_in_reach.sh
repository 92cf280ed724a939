# What a holder lays is judged as a finger finds it, or the thing falls by the fall's rule: a
# prop that takes what is let go over it (a tissue box's paper, a clock set on a shelf) never
# lays it behind the fixture in front of the prop, and a holder that shows what it holds
# smaller (the home's safe) is judged at that size. Each case lets things go and takes them
# again, in the visit and at the next start.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
# The nursery's tissue box holds its paper behind its front: a towel let go over the box is not
# laid on the paper there.
let_go_and_take Nursery '{"nowIndex":1}' <<< "-1271 D_bathtowel@1 509.5 420.5"
[ "$(holder_of letgo.json D_bathtowel 1)" != D_paper ] || fail "the paper in the tissue box took the towel behind the box"

# The dormitory: a clock let go over the shelf's door lies on the shelf top; a cup let go over it
# is not laid on the clock behind the shelf's rim.
letgo='wait 1\nscroll -600\nwait 0.5\ndragnode D_clock1@1 268.3 461.2 0.5\nwait 2\ndragnode D_cup@23 268.3 461.2 0.5\nwait 2\n'
printf "$letgo"'dump visit.json\nscroll -600\nwait 0.5\ndragnode D_cup@23 512 420 0.5\nwait 2\ndump visit-take.json\n' > visit.txt
printf "$letgo"'dump letgo.json\n' > letgo.txt
printf 'wait 1\nscroll -600\nwait 0.5\ndragnode D_cup@23 512 420 0.5\nwait 2\n' > take.txt
"$TOWN" --headless --data data-visit --enter dormitory --params '{"nowIndex":1}' --script visit.txt --strict --dump visit-end.json ||
  fail "dormitory: a finger in the visit did not take the cup let go over the clock"
"$TOWN" --headless --data data-dorm --enter dormitory --params '{"nowIndex":1}' --script letgo.txt --strict --dump letgo-end.json ||
  fail "dormitory: letting the clock and the cup go"
# The clock itself lies over the top of the shelf's door (the child's doing); the cup must not
# be found covered.
"$TOWN" --headless --data data-dorm --enter dormitory --params '{"nowIndex":1}' --check-reach > reach.jsonl || true
if grep -E '"allowed": ?false' reach.jsonl | grep -q '"class":"D_cup","front":[^}]*},[^}]*"tag":23'; then
  grep -E '"allowed": ?false' reach.jsonl | grep '"D_cup"' >&2
  fail "dormitory: the cup let go over the clock is covered at the next start"
fi
"$TOWN" --headless --data data-dorm --enter dormitory --params '{"nowIndex":1}' --script take.txt --strict --dump take.json ||
  fail "dormitory: a finger at the next start did not take the cup"
# Let go over the clock, the cup left the shelf it started on (at strip x 1144).
for f in visit.json letgo.json; do
  json "$f" "import sys; sys.exit(0 if all(abs(n['world'][0] - 268.3) < 80 for n, _ in walk(d['nodes']) if n['node'] == 'D_cup' and n['tag'] == 23) else 1)" ||
    fail "dormitory: the cup was not let go over the clock ($f)"
done

# The home's safe, opened with its key, shows what it holds at 0.8 of its size: a pen there is
# thinner than a finger takes, so the safe is refused and the pen falls in front of it.
let_go_and_take zvhome '{"nowIndex":1,"disableNewUserGuide":true}' zvhome-safe <<'C'
0 D_key@1 144.3 176.3
0 D_pen@1 144.3 176.3
C
[ "$(holder_of letgo.json D_key 1)" = S_safeBox ] || fail "the key did not open the safe"
echo "prop holders rest in reach: ok"
