# The sweeps find each kind of fault in their own fixture place, an allow entry silences only
# the finding it names (on its own floor, front and state), a stale entry fails the sweep, a
# split sweep's verdict over its parts is the whole run's, and a clean place passes.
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

# Floor 2's lamp has the same fault, but floor 1's allow entry does not reach it. The board
# there is covered all but a strip 6 units wide, and the lamp's light hangs outside its touch box.
set +e
"$TOWN" --headless --data d2 --enter sweepfix --params '{"nowIndex":2}' --check-reach > reach2.jsonl 2> reach2.err
rc=$?
set -e
[ $rc -eq 1 ] || fail "reach sweep of floor 2 exited $rc, not 1"
json_lines() { python3 -c "import json,sys; rows=[json.loads(l) for l in open(sys.argv[1]) if l.strip()]; $2" "$1"; }
json_lines reach2.jsonl '
got = {(r["kind"], r["class"], r["tag"]): r for r in rows}
assert sorted(got) == [("no-area", "S_sweepLamp", 2), ("sliver", "S_sweepBoard", 2), ("touch-box", "S_sweepLitLamp", 1)], rows
assert not any(r["allowed"] for r in rows), rows
sl = got[("sliver", "S_sweepBoard", 2)]
assert sl["front"] == {"class": "S_sweepCurtain", "tag": 2} and 0 < sl["reached"] < 0.05, sl
tb = got[("touch-box", "S_sweepLitLamp", 1)]
assert tb["uncovered"] > 0.8 and tb["shown"][3] == 160, tb
' || fail "floor 2 findings"
grep -q '"warning"' reach2.err && fail "floor 1 entries (or floor 2 after-tap entries) reported stale by the reach sweep"
# A run in a named state (`--sweep-state dim`) takes the floor's entries and those under "2 dim":
# the lamp is silenced there, and only there (above, the entry was neither read nor stale).
set +e
"$TOWN" --headless --data d2 --enter sweepfix --params '{"nowIndex":2}' --check-reach --sweep-state dim > dim2.jsonl 2> dim2.err
set -e
json_lines dim2.jsonl '
got = {(r["kind"], r["class"], r["tag"]): r["allowed"] for r in rows}
assert got == {("no-area", "S_sweepLamp", 2): True, ("sliver", "S_sweepBoard", 2): False, ("touch-box", "S_sweepLitLamp", 1): False}, got
' || fail "floor 2 findings in the named state"
grep -q '"warning"' dim2.err && fail "an entry reported stale in the named state"
"$TOWN" --headless --enter sweepfix --check-reach --sweep-state 'Dim!' 2> /dev/null && fail "a state name outside [a-z0-9-] is taken"
"$TOWN" --headless --enter sweepfix --check-taps --sweep-every-kind 2> every.err && fail "--sweep-every-kind is taken by the taps sweep"
grep -q "sweep-every-kind needs --check-drops or --check-releases" every.err || fail "--sweep-every-kind without its sweeps is not named"

# After a tap the lid stands edge-on: a sliver a finger cannot aim at, in that state only. The
# allow entry naming another state silences nothing and is reported stale.
set +e
"$TOWN" --headless --data d5 --enter sweepfix --params '{"nowIndex":2}' --check-taps > taps2.jsonl 2> taps2.err
rc=$?
set -e
[ $rc -eq 1 ] || { tail -20 taps2.err >&2; fail "after-tap sweep of floor 2 exited $rc, not 1"; }
json_lines taps2.jsonl '
assert [(r["kind"], r["class"], r["after"], r["allowed"]) for r in rows] == [
    ("sliver", "S_sweepLid", {"class": "S_sweepLid", "tag": 1}, False)], rows
assert rows[0]["thin"] and rows[0]["shown"][2] < 8, rows
' || fail "after-tap findings of floor 2"
grep '"warning":"stale"' taps2.err | grep -q S_sweepCubby || fail "the after-tap entry naming another state is not reported stale"

# A cup put back into its cubby lies behind the cubby's picture.
set +e
"$TOWN" --headless --data d6 --enter sweepfix --params '{"nowIndex":2}' --check-putback > put2.jsonl 2> put2.err
rc=$?
set -e
[ $rc -eq 1 ] || { tail -20 put2.err >&2; fail "put-back sweep of floor 2 exited $rc, not 1"; }
json_lines put2.jsonl '
assert [(r["kind"], r["class"], r["tag"], r["front"]) for r in rows] == [
    ("put-back-hidden", "D_cup", 1, {"class": "S_sweepCubby", "tag": 1})], rows
assert rows[0]["reached"] == 0 and rows[0]["from"]["holder"]["class"] == "S_sweepCubby", rows
' || fail "put-back findings of floor 2"

# Let go over the chest, a prop and the role bar's characters are kept behind its picture (one
# entry naming the chest speaks for all of them); the rack over the griddle takes the griddle's
# own cup wherever it is let go over the griddle.
set +e
"$TOWN" --headless --data d7 --enter sweepfix --params '{"nowIndex":3}' --check-drops > drops3.jsonl 2> drops3.err
rc=$?
set -e
[ $rc -eq 1 ] || { tail -20 drops3.err >&2; fail "drop sweep of floor 3 exited $rc, not 1"; }
json_lines drops3.jsonl '
got = {(r["kind"], r["class"]): r for r in rows}
assert sorted(got) == [("drop-sliver", "S_sweepGriddle"), ("lost-behind", "D_cup"), ("lost-behind", "R_baby"),
                       ("lost-behind", "R_child")], rows
for c in ("D_cup", "R_child", "R_baby"):
    lost = got[("lost-behind", c)]
    assert lost["over"] == {"class": "S_sweepChest", "tag": 1} and lost["holder"] == lost["over"], lost
    assert lost["front"] == lost["over"] and lost["allowed"], lost
assert got[("lost-behind", "D_cup")]["reached"] == 0, rows
ds = got[("drop-sliver", "S_sweepGriddle")]
assert ds["front"] == {"class": "S_sweepRack", "tag": 1} and ds["took"] * 2 < ds["tried"] == 9, ds
assert ds["prop"]["class"] == "D_cup" and not ds["allowed"], ds
' || fail "drop findings of floor 3"
# Floor 3 is otherwise clean: every node is reached, and every prop put back stays where it was.
for sweep in reach putback taps; do
  "$TOWN" --headless --data "d8-$sweep" --enter sweepfix --params '{"nowIndex":3}' "--check-$sweep" > "f3.$sweep.jsonl" 2> "f3.$sweep.err" ||
    { cat "f3.$sweep.jsonl" >&2; fail "$sweep sweep of floor 3"; }
done

# One verdict however the sweep is run: the drop sweep of floor 3 in three parts, each writing
# its report, judged over all parts gives the whole run's findings and exit code. A part alone
# cannot tell a stale entry; a verdict missing a part refuses to judge.
mkdir -p parts3
for k in 1 2 3; do
  set +e
  "$TOWN" --headless --data "d9-$k" --enter sweepfix --params '{"nowIndex":3}' --check-drops --sweep-part "$k/3" \
    --sweep-report "parts3/part$k.json" > "part$k.jsonl" 2> "part$k.err"
  set -e
  if grep -q '"warning":"stale"' "part$k.err"; then fail "part $k of 3 judged stale entries"; fi
done
set +e
"$TOWN" --sweep-verdict parts3 > verdict3.jsonl 2> verdict3.err
rc=$?
set -e
[ $rc -eq 1 ] || { cat verdict3.err >&2; fail "the verdict over floor 3's parts exited $rc, not 1"; }
python3 - drops3.jsonl verdict3.jsonl <<'EOF' || fail "floor 3's drop findings differ whole and in three parts"
import json, sys
rows = lambda f: sorted(json.dumps(json.loads(l), sort_keys=True) for l in open(f) if l.strip())
assert rows(sys.argv[1]) == rows(sys.argv[2]), (rows(sys.argv[1]), rows(sys.argv[2]))
EOF
mkdir -p parts3b && cp parts3/part1.json parts3/part3.json parts3b/
if "$TOWN" --sweep-verdict parts3b > /dev/null 2> verdict3b.err; then fail "a verdict over two of three parts passed"; fi
grep -q "2 of 3 parts reported" verdict3b.err || { cat verdict3b.err >&2; fail "the missing part is not named"; }

# Floor 4: a character seated on the bench is covered above its knees by the menu in front of it
# (a finger on its body or head presses the menu; the baby disappears behind it whole), and the
# entry naming another menu silences nothing.
set +e
"$TOWN" --headless --data d10 --enter sweepfix --params '{"nowIndex":4}' --check-drops > drops4.jsonl 2> drops4.err
rc=$?
set -e
[ $rc -eq 1 ] || { tail -20 drops4.err >&2; fail "drop sweep of floor 4 exited $rc, not 1"; }
json_lines drops4.jsonl '
# Let go over the bench or over the menu in front of it, each kind is seated on the bench.
bench, menu = {"class": "S_sweepBench", "tag": 1}, {"class": "S_sweepMenu", "tag": 1}
got = sorted((r["kind"], r["class"]) for r in rows if r["over"] == bench)
assert got == [("body-covered", "R_adult"), ("body-covered", "R_child"), ("lost-behind", "R_baby")], rows
for r in rows:
    assert r["over"] in (bench, menu) and r["holder"] == bench, r
    assert r["front"] == menu and not r["allowed"], r
' || fail "drop findings of floor 4"
grep '"warning":"stale"' drops4.err | grep -q S_sweepMenu || fail "the entry naming another menu is not stale"
# The door a tap opens is built shut over the board again from the save: the board, reached in
# the visit the door was opened, is covered at the next. The entry for the board behind the
# shut door at the start speaks for the start alone.
set +e
"$TOWN" --headless --data d11 --enter sweepfix --params '{"nowIndex":4}' --check-taps > taps4.jsonl 2> taps4.err
rc=$?
set -e
[ $rc -eq 1 ] || { tail -20 taps4.err >&2; fail "after-tap sweep of floor 4 exited $rc, not 1"; }
json_lines taps4.jsonl '
assert [(r["kind"], r["class"], r["tag"], r["front"], r["after"], r["visit"], r["allowed"]) for r in rows] == [
    ("covered", "S_sweepBoard", 4, {"class": "S_sweepDoor", "tag": 1}, {"class": "S_sweepDoor", "tag": 1}, "next",
     False)], rows
' || fail "after-tap findings of floor 4"
"$TOWN" --headless --data d12 --enter sweepfix --params '{"nowIndex":4}' --check-reach > reach4.jsonl 2> reach4.err ||
  { cat reach4.jsonl reach4.err >&2; fail "the start entry does not silence the board behind the shut door"; }
# A stale entry fails a sweep that finds nothing: every cup is put back where it stood.
set +e
"$TOWN" --headless --data d13 --enter sweepfix --params '{"nowIndex":4}' --check-putback > put4.jsonl 2> put4.err
rc=$?
set -e
grep -q '"allowed"' put4.jsonl && { cat put4.jsonl >&2; fail "the put-back sweep of floor 4 found something"; }
[ $rc -eq 1 ] || { cat put4.err >&2; fail "a stale entry did not fail the put-back sweep of floor 4"; }
grep '"warning":"stale"' put4.err | grep -q '"D_cup"' || fail "the stale entry is not named"

# Releases on floor 5 (role bar closed). The place's own holders are reported: the second
# invisible wall keeps what is let go over it inside itself, where the wall takes every touch,
# and at the right end the nook in the top-right corner keeps it behind its picture. What falls
# to the floor rests where a finger takes it again by the host's rule: in front of the crate in
# the bottom-left corner, out of the first invisible wall, and never in a hand of the closed
# role bar (the tall vase let go low reaches down below the screen, over the bar's characters).
# The chute lays what it takes beyond the screen's edge, where a finger reaches it once the
# strip is scrolled to it: only `--sweep-every-kind`, judging where the strip came to rest,
# finds it.
set +e
"$TOWN" --headless --data d14 --enter sweepfix --params '{"nowIndex":5}' --check-releases > rel5.jsonl 2> rel5.err
rc=$?
set -e
[ $rc -eq 1 ] || { tail -20 rel5.err >&2; fail "release sweep of floor 5 exited $rc, not 1"; }
json_lines rel5.jsonl '
assert rows and all(r["kind"] == "lost-rest" for r in rows), rows
# The entry for the cup in the nook silences that cup alone.
assert all(r["allowed"] == (r["class"] == "D_cup" and r["front"]["class"] == "S_sweepNook") for r in rows), rows
wall = [r for r in rows if r["front"] == {"class": "S_sweepWall", "tag": 2}]
assert wall and all(r["holder"] == r["front"] and 1400 <= r["pos"][0] <= 1600 and r["reached"] == 0 for r in wall), rows
assert {r["item"] for r in wall} == {"role", "tall-prop", "small-prop"}, wall
assert any(r["at"] == [512, 3] for r in wall), wall
nook = [r for r in rows if r["holder"] == {"class": "S_sweepNook", "tag": 1}]
assert any(r["front"] == r["holder"] and r["scroll"] < -900 and r["at"] == [1014, 758] for r in nook), nook
# Without the option: no prop of every kind, nothing judged where the strip came to rest.
assert not any("atRest" in r or r["item"] == "kind-prop" for r in rows), rows
# Nothing else: the crate, the chute, the first wall and the closed bar keep nothing out of reach.
assert len(wall) + len(nook) == len(rows), [r for r in rows if r not in wall + nook]
' || fail "release findings of floor 5"
grep -q "check-releases: .* not allowed" rel5.err || fail "the release sweep reports its count"
grep '"warning":"stale"' rel5.err | grep -q S_sweepCrate || fail "the release sweep does not judge its stale entry"
# With `--sweep-every-kind`, a prop of each kind goes too, and each thing is judged first where
# the strip came to rest.
set +e
"$TOWN" --headless --data d14x --enter sweepfix --params '{"nowIndex":5}' --check-releases --sweep-every-kind \
  > rel5x.jsonl 2> rel5x.err
rc=$?
set -e
[ $rc -eq 1 ] || { tail -20 rel5x.err >&2; fail "extended release sweep of floor 5 exited $rc, not 1"; }
json_lines rel5x.jsonl '
assert rows and all(r["kind"] == "lost-rest" for r in rows), rows
assert all(r["allowed"] == (r["class"] == "D_cup" and r["front"]["class"] == "S_sweepNook") for r in rows), rows
wall = [r for r in rows if r["front"] == {"class": "S_sweepWall", "tag": 2}]
assert wall and all(r["holder"] == r["front"] and 1400 <= r["pos"][0] <= 1600 and r["reached"] == 0 for r in wall), rows
assert {r["item"] for r in wall} == {"role", "tall-prop", "small-prop", "kind-prop"}, wall
# Judged where the strip came to rest, before any scroll.
assert all(r.get("atRest") for r in wall), wall
assert any(r["at"] == [512, 3] for r in wall), wall
nook = [r for r in rows if r.get("holder") == {"class": "S_sweepNook", "tag": 1}]
assert any(r["front"] == r["holder"] and r["scroll"] < -900 and r["at"] == [1014, 758] for r in nook), nook
# The chute lays what it takes beyond the edge of the screen: reached once scrolled to, so only the
# judge where the strip came to rest finds it, out of view.
chute = [r for r in rows if r.get("holder") == {"class": "S_sweepChute", "tag": 1}]
assert {r["item"] for r in chute} == {"role", "tall-prop", "small-prop", "kind-prop"}, chute
assert all(r["atRest"] and r["onScreen"][0] == 0 and r["scroll"] == 0 for r in chute), chute
assert any(r["at"] == [384, 3] for r in chute), chute
# What falls to the floor is laid by the host fall: judged where the strip came to rest, a thing
# let go beside the sides of the screen may rest out of view there; nothing let go elsewhere does.
fell = [r for r in rows if r.get("holder") is None]
assert all(r["atRest"] and (r["at"][0] <= 10 or r["at"][0] >= 1014) for r in fell), fell
# Nothing else: the crate, the first wall and the closed bar keep nothing out of reach.
assert len(wall) + len(nook) + len(chute) + len(fell) == len(rows), [r for r in rows if r not in wall + nook + chute + fell]
' || fail "extended release findings of floor 5"
# Each release meets the place as it starts: the extended sweep in three parts, judged over all
# of them, gives the whole run's findings, exit code and stale entry.
mkdir -p parts5
for k in 1 2 3; do
  set +e
  "$TOWN" --headless --data "d15-$k" --enter sweepfix --params '{"nowIndex":5}' --check-releases --sweep-every-kind --sweep-part "$k/3" \
    --sweep-report "parts5/part$k.json" > "rpart$k.jsonl" 2> "rpart$k.err"
  set -e
  if grep -q '"warning":"stale"' "rpart$k.err"; then fail "release part $k of 3 judged stale entries"; fi
done
set +e
"$TOWN" --sweep-verdict parts5 > verdict5.jsonl 2> verdict5.err
rc=$?
set -e
[ $rc -eq 1 ] || { cat verdict5.err >&2; fail "the verdict over floor 5's release parts exited $rc, not 1"; }
python3 - rel5x.jsonl verdict5.jsonl <<'EOF' || fail "floor 5's release findings differ whole and in three parts"
import json, sys
rows = lambda f: sorted(json.dumps(json.loads(l), sort_keys=True) for l in open(f) if l.strip())
assert rows(sys.argv[1]) == rows(sys.argv[2]), (rows(sys.argv[1]), rows(sys.argv[2]))
EOF
grep '"warning":"stale"' verdict5.err | grep -q S_sweepCrate || fail "the release verdict does not name the stale entry"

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

# A place with nothing to find passes the reach sweeps (its seat lets a cup fall behind it).
for sweep in reach taps; do
  "$TOWN" --headless --data "d4-$sweep" --enter fixture "--check-$sweep" > "clean.$sweep.jsonl" 2> "clean.$sweep.err" ||
    { cat "clean.$sweep.jsonl" "clean.$sweep.err" >&2; fail "$sweep sweep of the plain fixture place"; }
done
echo ok
