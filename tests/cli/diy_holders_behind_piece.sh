# A DIY bathtub or bed set behind another piece takes no character that would rest behind the
# one in front: the tub judges the sitter's body where it will sit, the bed the sleeper's body
# turned, where it will lie. The hotel's floor 3 and the palace's floor 2 furnished as a child
# does it (the furnishing of diy_piece_behind_piece.sh), then started once more: a child from
# the role bar let go over the sofa in front of the tub (hotel) and over the bed behind the
# table (palace) rests where a finger takes it, in the visit and at the next start, and the drop
# sweep of each state finds no character let go there resting hidden.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
sed -n '/^cat > furnish.txt/,/^X$/p' "$ROOT/tests/cli/diy_piece_behind_piece.sh" | sed '1d;$d' > furnish.txt
[ -s furnish.txt ] || fail "the furnishing lines"

# `furnished SCENE PARAMS DATA` furnishes the floor and starts it once more.
furnished() {
  "$TOWN" --headless --data "$3" --enter "$1" --params "$2" --script furnish.txt --strict > /dev/null ||
    fail "$1: furnishing"
  "$TOWN" --headless --data "$3" --enter "$1" --params "$2" --frames 30 > /dev/null || fail "$1: the next start"
}
# `none_hidden SCENE PARAMS DATA` fails on a character the drop sweep finds resting hidden.
none_hidden() {
  "$TOWN" --headless --data "$3" --enter "$1" --params "$2" --check-drops > drops.jsonl || true
  python3 - drops.jsonl <<'PY' || fail "$1: a character let go over a piece rests where a finger takes it"
import json, sys
bad = [f for f in map(json.loads, filter(str.strip, open(sys.argv[1])))
       if not f.get("allowed", True) and f.get("type") == "RoleNode"
       and f.get("kind") in ("lost-behind", "body-covered")]
assert not bad, bad[:3]
PY
}
# `not_in DUMP CLASS TAG` fails when the child lies in the holder CLASS@TAG.
not_in() {
  [ "$(holder_of "$1" R_child 2)" != "$2" ] || json "$1" "
h = next(p for n, p in walk(d['nodes']) if n['node'] == 'R_child' and n['tag'] == 2)
assert h['tag'] != $3, h['node']" || fail "the child does not rest in $2 $3"
}

P='{"nowIndex":3}'
furnished diyhotel "$P" data-hotel
# The sofa in front of the tub seats the first child let go over it; the second, not in the tub
# behind, is taken again by a finger at the next start. The drop sweep after it lets characters
# go over every fixture there, and meets the tub behind the sofa.
printf 'wait 1\ntap 60 60\nwait 1\n' > seat.txt
for c in R_child@4 R_child@2; do printf 'dragnode %s 437 341 0.5\nwait 2\n' "$c" >> seat.txt; done
"$TOWN" --headless --data data-hotel --enter diyhotel --params "$P" --script seat.txt --strict --dump seat.json ||
  fail "letting the children go over the sofa"
not_in seat.json S_bathtub 10
printf 'wait 1\ndump before.json\ndragnode R_child@2 512 420 0.5\nwait 2\n' > again.txt
"$TOWN" --headless --data data-hotel --enter diyhotel --params "$P" --script again.txt --strict --dump again.json ||
  fail "taking the child again"
python3 - before.json again.json <<'PY' || fail "a finger takes the second child again at the next start"
import json, sys
def at(f):
    def walk(n):
        yield n
        for c in n.get("children", []): yield from walk(c)
    return next(n["world"] for n in walk(json.load(open(f))["nodes"]) if n["node"] == "R_child" and n["tag"] == 2)
a, b = at(sys.argv[1]), at(sys.argv[2])
assert abs(a[0] - b[0]) + abs(a[1] - b[1]) > 40, (a, b)
PY
none_hidden diyhotel "$P" data-hotel

P='{"nowIndex":2}'
furnished diypalace "$P" data-palace
let_go_and_take diypalace "$P" palace <<'C'
tap 60 60
-3700 R_child@2 431 277
C
not_in letgo.json S_bed 17
none_hidden diypalace "$P" data-palace
# The villa's floor 2 furnished with a sofa in front of the stage (the random furnishing of the
# sweeps' floor 2): a child let go over the stage where it would stand behind the sofa rests
# where a finger takes its body, in the visit and at the next start, and none of the drop
# sweep's characters rests hidden there.
cat > furnish-villa.txt <<'X'
wait 1.5
tap 964 618
wait 0.6
scroll -147.3
wait 0.5
drag 420 65 262.5 241.4 0.6
wait 1
scroll -1277.5
wait 0.5
drag 780 65 175.4 222.9 0.6
wait 1
tap 964 618
wait 1
X
P='{"nowIndex":2}'
"$TOWN" --headless --data data-villa --enter diyvilla --params "$P" --script furnish-villa.txt --strict > /dev/null ||
  fail "diyvilla: furnishing"
"$TOWN" --headless --data data-villa --enter diyvilla --params "$P" --frames 30 > /dev/null || fail "diyvilla: the next start"
let_go_and_take diyvilla "$P" villa <<'C'
tap 60 60
-147.3 R_child@2 267.4 255.7
C
not_in letgo.json S_stage 1
none_hidden diyvilla "$P" data-villa
echo "diy holders behind piece: ok"
