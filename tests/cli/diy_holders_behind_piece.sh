# A DIY bathtub or bed set behind another piece takes no character that would rest behind the
# one in front: the tub judges the sitter's body where it will sit, the bed the sleeper's body
# turned, where it will lie. The hotel's floor 3 and the palace's floor 2 furnished as a child
# does it (the furnishing of diy_piece_behind_piece.sh), then started once more: a child from
# the role bar let go over the stand in front of the tub (hotel) and over the bed behind the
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
let_go_and_take diyhotel "$P" hotel <<'C'
tap 60 60
0 R_child@2 510 337
C
not_in letgo.json S_bathtub 10
none_hidden diyhotel "$P" data-hotel

P='{"nowIndex":2}'
furnished diypalace "$P" data-palace
let_go_and_take diypalace "$P" palace <<'C'
tap 60 60
-3700 R_child@2 431 277
C
not_in letgo.json S_bed 17
none_hidden diypalace "$P" data-palace
echo "diy holders behind piece: ok"
