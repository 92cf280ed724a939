# Damaged saves start the home: a number too big, a very deep chain, a damaged index.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# Two floors saved by a first run.
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":2,"disableNewUserGuide":true}' --frames 30
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":1,"disableNewUserGuide":true}' --frames 30
python3 - <<'PY' || fail "first run saved no floors"
import sqlite3
db = sqlite3.connect("data/storage.sqlite")
keys = [k for (k,) in db.execute("SELECT key FROM kv")]
assert "market_zvhome_MARKET_NOW_UI_CONFIGS/11/1" in keys, keys
assert "market_zvhome_MARKET_NOW_UI_CONFIGS/11/2" in keys, keys
PY

damage() {
python3 - "$1" <<'PY'
import sqlite3, sys
db = sqlite3.connect("data/storage.sqlite")
kind = sys.argv[1]
if kind == "overflow":
    key, text = "market_zvhome_MARKET_NOW_UI_CONFIGS/11/2", '[{"node":"D_cup","params":{"position":[3000,1e999]}}]'
elif kind == "deep":
    n = 100000
    key, text = "market_zvhome_MARKET_NOW_UI_CONFIGS/11/2", "[" + '{"node":"D_cup","params":{"position":[3000,100]},"child":[' * n + "]}" * n + "]"
else:
    key, text = "market_zvhome_MARKET_NOW_UI_CONFIGS", "damaged"
db.execute("INSERT OR REPLACE INTO kv(key, type, value) VALUES(?, 'table', ?)", (key, text))
db.commit()
PY
}
floor1() {
python3 -c '
import sqlite3
db = sqlite3.connect("data/storage.sqlite")
print(db.execute("SELECT value FROM kv WHERE key = ?", ("market_zvhome_MARKET_NOW_UI_CONFIGS/11/1",)).fetchone()[0])'
}

before="$(floor1)"
for kind in overflow deep index; do
  damage $kind
  : > data/logs/release.log
  "$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":2,"disableNewUserGuide":true}' \
    --frames 30 --dump $kind.json || fail "$kind: the home must start (exit 0)"
  grep -Eq '^\[(LAYOUT|STORAGE)\]' data/logs/release.log || fail "$kind: no log line"
  python3 -c 'import json, sys; sys.setrecursionlimit(100000); d = json.load(open(sys.argv[1])); assert d["mainLayer"]' \
    $kind.json || fail "$kind: no place"
  [ "$(floor1)" = "$before" ] || fail "$kind: the ground floor's saved list changed"
done

set +e
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":1e999}' >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || fail "--params with a number too big must exit 2, got $rc"
mkdir -p adir
"$TOWN" --headless --data data --script adir >/dev/null 2>err.txt; rc=$?
set -e
[ $rc -eq 1 ] || fail "--script given a folder must fail the run"
grep -q "not a file" err.txt || fail "--script folder error names it"
