# The command-line contract: screenshot, dump fields, bad arguments, script errors.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --frames 60 --screenshot out.png --dump out.json
head -c 8 out.png | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a$' || fail "screenshot is not a PNG"
json out.json '
need = ["scene", "mainLayer", "strip", "nodes", "storage", "savedLayouts", "log", "analytics", "sounds", "errors"]
missing = [k for k in need if k not in d]
assert not missing, missing
assert d["frames"] >= 60, d["frames"]
assert d["nodes"]["node"], d["nodes"]
for k in ["node", "type", "category", "tag", "status", "position", "world", "z", "visible", "children"]:
    assert k in d["nodes"], k
' || fail "dump fields"

set +e
"$TOWN" --frames notanumber >/dev/null 2>&1; [ $? -eq 2 ] || fail "bad --frames must exit 2"
"$TOWN" --no-such-flag >/dev/null 2>&1; [ $? -eq 2 ] || fail "unknown flag must exit 2"
"$TOWN" --params '{}' >/dev/null 2>&1; [ $? -eq 2 ] || fail "--params without --enter must exit 2"
printf 'wait 0.1\njump 1 2\n' > bad.txt
"$TOWN" --headless --data data --script bad.txt 2> err.txt; rc=$?
set -e
[ $rc -eq 1 ] || fail "unknown script command must fail the run"
grep -q "line 2" err.txt || fail "script error names its line"

# An error raised inside a timer reaches the hook, and the run goes on to its last frame.
printf 'wait 0.2\nfail exploding teapot\nwait 0.3\n' > fail.txt
set +e
"$TOWN" --headless --data data --script fail.txt --frames 90 --dump fail.json --strict; rc=$?
set -e
[ $rc -eq 1 ] || fail "--strict must exit 1 after an error"
json fail.json '
assert d["errors"] == 1, d["errors"]
assert d["frames"] >= 90, d["frames"]
lines = [l for l in d["log"] if l.startswith("[ERROR]")]
assert len(lines) == 2, lines
assert "exploding teapot" in lines[0], lines[0]
' || fail "error hook lines in the dump"
grep -q "exploding teapot" data/logs/release.log || fail "error text in the release log"
echo "contract: ok"
