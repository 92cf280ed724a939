# The sweeps find each kind of fault in their own fixture place, an allow entry silences only
# the finding it names (on its own floor), a stale entry is reported, and a clean place passes.
source "$(dirname "$0")/lib.sh"
export TOWN_FIXTURES=1
cd "$WORK"

set +e
"$TOWN" --headless --data d1 --enter sweepfix --check-reach > reach1.jsonl 2> reach1.err
rc=$?
set -e
[ $rc -eq 1 ] || { cat reach1.err >&2; fail "reach sweep of floor 1 exited $rc, not 1"; }
python3 - reach1.jsonl reach1.err <<'EOF' || fail "reach findings of floor 1"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
got = {(r["kind"], r["class"], r["tag"]): r for r in rows}
cov = got[("covered", "S_sweepBoard", 1)]
assert cov["front"] == {"class": "S_sweepCurtain", "tag": 1}, cov
assert not cov["allowed"]
lamp = got[("no-area", "S_sweepLamp", 1)]
assert lamp["allowed"], "the allow entry silences the lamp"
cup = got[("untouchable-reached", "D_cup", 1)]
assert not cup["allowed"]
# Nothing else: the curtain, drawer, shelf and the cup on the shelf are all reached.
assert len(rows) == 3, rows
stale = [json.loads(l) for l in open(sys.argv[2]) if l.startswith("{")]
assert [s["entry"]["tag"] for s in stale] == [9], stale
EOF

# Floor 2's lamp has the same fault, but floor 1's allow entry does not reach it.
set +e
"$TOWN" --headless --data d2 --enter sweepfix --params '{"nowIndex":2}' --check-reach > reach2.jsonl 2> reach2.err
rc=$?
set -e
[ $rc -eq 1 ] || fail "reach sweep of floor 2 exited $rc, not 1"
json_lines() { python3 -c "import json,sys; rows=[json.loads(l) for l in open(sys.argv[1]) if l.strip()]; $2" "$1"; }
json_lines reach2.jsonl '
assert [(r["kind"], r["class"], r["tag"], r["allowed"]) for r in rows] == [("no-area", "S_sweepLamp", 2, False)], rows
' || fail "floor 2 findings"
grep -q '"warning"' reach2.err && fail "floor 1 entries reported stale on floor 2"

# Put-back: the cup its shelf refuses falls to the floor; nothing else moves, and the twin cups
# on the twin plates (records equal in value once both are put back) are no duplicates.
set +e
"$TOWN" --headless --data d3 --enter sweepfix --check-putback > put.jsonl 2> put.err
rc=$?
set -e
[ $rc -eq 1 ] || { tail -20 put.err >&2; fail "put-back sweep exited $rc, not 1"; }
json_lines put.jsonl '
assert len(rows) == 1, rows
m = rows[0]
assert (m["kind"], m["class"], m["tag"]) == ("moved", "D_cup", 2), m
assert m["from"]["holder"] == {"class": "S_sweepShelf", "tag": 1}, m
assert m["to"]["holder"]["class"] != "S_sweepShelf", m
assert not m["allowed"], "an entry naming another place the cup stood at silences nothing"
' || fail "put-back findings"

# A place with nothing to find passes both sweeps.
"$TOWN" --headless --data d4 --enter fixture --check-reach > clean.jsonl 2> clean.err ||
  { cat clean.jsonl clean.err >&2; fail "reach sweep of the plain fixture place"; }
echo ok
