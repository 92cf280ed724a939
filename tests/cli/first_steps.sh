# What a developer meets first: the usage of run.sh and of the game, a script saved with a
# byte-order mark, and a tour's standard error that counts the missing pictures once.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# run.sh --help prints its usage (before building anything) and looks for no scene.
bash "$ROOT/run.sh" --help > run-help.txt 2>&1 || { cat run-help.txt >&2; fail "run.sh --help"; }
grep -q "^usage: ./run.sh" run-help.txt || fail "run.sh --help prints no usage"
grep -qi "scene" run-help.txt && ! grep -q "unknown scene" run-help.txt || fail "run.sh --help looked for a scene"
set +e
bash "$ROOT/run.sh" --halp > run-bad.txt 2>&1
rc=$?
set -e
[ $rc -eq 2 ] && grep -q "unknown option '--halp'" run-bad.txt || fail "run.sh with an unknown option exited $rc"

"$TOWN" --help > help.txt || fail "--help"
grep -q -- "--frame-log FILE needs the window" help.txt || fail "--help does not say --frame-log needs the window"
grep -q "bottom-left, y up" help.txt || fail "--help does not say where script coordinates count from"

# A script whose first line carries a UTF-8 byte-order mark runs from that line.
printf '\xEF\xBB\xBFwait 0.5\ndump bom.json\n' > bom.txt
"$TOWN" --headless --data data --script bom.txt 2> bom.err || { cat bom.err >&2; fail "a script with a byte-order mark"; }
[ -f bom.json ] || fail "the script with a byte-order mark did not run"

# A tour of a place without its picture files: the count once on stderr, the list in the log.
unset TOWN_QUIET
"$TOWN" --headless --data tour --enter bakery --frames 30 2> tour.err || { tail -5 tour.err >&2; fail "bakery tour"; }
grep -q "missing picture" tour.err && fail "missing pictures listed one a line on stderr"
[ "$(grep -c 'pictures missing, drawn as placeholders' tour.err)" -eq 1 ] || { cat tour.err >&2; fail "not one count of missing pictures"; }
count=$(sed -n 's/^\[PICTURE\] \([0-9]*\) pictures missing.*/\1/p' tour.err)
listed=$(grep -c "missing picture" tour/logs/release.log)
[ "$count" -gt 100 ] && [ "$count" -eq "$listed" ] || fail "stderr counts $count missing pictures, the log lists $listed"
echo "first steps: ok"
