# What the disk or the data folder refuses costs nothing the child made, and is said: a real
# file-size limit (the signal it sends left as a user's shell leaves it), a data folder that is
# a file or lies under one, a store that is a folder; a role bar record of the wrong type is
# kept aside; two stored characters with one id become two; a script's errors quote little.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

PARAMS='{"nowIndex":1,"disableNewUserGuide":true}'
home() { "$TOWN" --headless --data data --enter zvhome --params "$PARAMS" --frames 30 "$@"; }
home --dump 1.json 2> 1.err || { tail 1.err >&2; fail "the first start ended badly"; }
saved_count() { python3 -c "
import json,sys; d=json.load(open(sys.argv[1])); print(len(d['savedLayouts']['zvhome']['11']['1']))" "$1"; }
N=$(saved_count 1.json)

# A file-size limit: no file may grow at all, then one the journal reaches in play. The game
# plays on, says once that it cannot save, and the saved town is shown and kept. (The limit
# holds for every file the game writes, so its output goes through pipes.)
for limit in 0 64; do
  cp -r data "limit$limit"
  set +e
  ( ulimit -f $limit; exec "$TOWN" --headless --data "limit$limit" --enter zvhome --params "$PARAMS" \
      --seed 3 --monkey 400 --monkey-stay --dump /dev/stdout ) 2> >(cat > "limit$limit.err") | cat > "limit$limit.json"
  rc=${PIPESTATUS[0]}
  set -e
  [ "$rc" = 0 ] || { tail "limit$limit.err" >&2; fail "under a file-size limit of $limit KB the game ended with $rc"; }
  said=$(grep -c "cannot be written" "limit$limit.err" || true)
  [ "$said" = 1 ] || { cat "limit$limit.err" >&2; fail "limit $limit KB: said $said times"; }
  json "limit$limit.json" "assert len(d['savedLayouts']['zvhome']['11']['1']) >= $N - 4 and d['errors'] == 0"
  python3 - "limit$limit/storage.sqlite" <<'EOF'
import sqlite3, sys
assert sqlite3.connect(sys.argv[1]).execute("PRAGMA integrity_check").fetchone()[0] == "ok"
EOF
done
# The town under the limit is whole at the next start.
home --dump 2.json 2> 2.err
[ "$(saved_count 2.json)" = "$N" ] || fail "the town was not kept"

# A data folder that cannot be used is said once on stderr though the log is quiet.
touch afile
for where in afile afile/under; do
  "$TOWN" --headless --data "$where" --enter zvhome --params "$PARAMS" --frames 10 2> "nodata.err" ||
    fail "--data $where ended badly"
  [ "$(grep -c "cannot be used" nodata.err)" = 1 ] || { cat nodata.err >&2; fail "--data $where was not said once"; }
  set +e
  "$TOWN" --headless --data "$where" --enter zvhome --params "$PARAMS" --frames 10 --strict 2> /dev/null
  rc=$?
  set -e
  [ "$rc" = 1 ] || fail "--data $where --strict exited $rc"
done
mkdir -p sqldir/storage.sqlite
"$TOWN" --headless --data sqldir --enter zvhome --params "$PARAMS" --frames 10 2> sqldir.err || fail "a store that is a folder ended badly"
[ "$(grep -c "is a folder" sqldir.err)" = 1 ] || { cat sqldir.err >&2; fail "a store that is a folder was not said once"; }

# The role bar's record as an object: said, kept aside, the bar starts empty over it.
cp -r data bar
python3 - bar/storage.sqlite <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE kv SET value='{\"a\":1}' WHERE key='ROLE_BAR_ROLES'")
db.commit()
EOF
"$TOWN" --headless --data bar --enter zvhome --params "$PARAMS" --frames 30 --dump bar.json 2> bar.err || fail "the bar as an object ended badly"
json bar.json '
st = d["storage"]
assert st.get("ROLE_BAR_ROLES_UNREADABLE/1") == "{\"a\":1}", [k for k in st if "ROLE_BAR" in k]
assert any("[ROLEBAR] stored role list unreadable" in l for l in d["log"])
'

# One id twice: role2 given role1's id in the bar, and a bar character given the mother id.
cp -r data ids
python3 - ids/storage.sqlite <<'EOF'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
bar = json.loads(db.execute("SELECT value FROM kv WHERE key='ROLE_BAR_ROLES'").fetchone()[0])
home = json.loads(db.execute("SELECT value FROM kv WHERE key='market_zvhome_MARKET_NOW_UI_CONFIGS/11/1'").fetchone()[0])
mother = next(e for e in home if e["node"] == "R_zvMother")["params"]["name"]
bar[1]["params"]["name"] = bar[0]["params"]["name"]
bar[2]["params"]["name"] = mother
db.execute("UPDATE kv SET value=? WHERE key='ROLE_BAR_ROLES'", (json.dumps(bar),))
db.commit()
EOF
for run in 1 2; do
  "$TOWN" --headless --data ids --enter zvhome --params "$PARAMS" --frames 30 --strict --dump "ids$run.json" 2> "ids$run.err" ||
    { tail "ids$run.err" >&2; fail "start $run with one id twice ended badly"; }
  json "ids$run.json" "
ids = []
def names(lst):
    for e in lst:
        if e.get('node', '').startswith('R_'): ids.append(str(e['params']['name']))
        names(e.get('child', []))
names(d['savedLayouts']['zvhome']['11']['1']); names(d['storage']['ROLE_BAR_ROLES'])
assert len(ids) == len(set(ids)), sorted(ids)
assert len(d['storage']['ROLE_BAR_ROLES']) == 6
said = [l for l in d['log'] if 'two stored characters had the id' in l]
assert len(said) == (2 if $run == 1 else 0), said
"
done

# A script's errors quote a few dozen characters of the line; a missing one says so.
python3 -c "print('tapnode ' + 'S_x' * 1000000)" > long.txt
set +e
"$TOWN" --headless --data data --script long.txt 2> long.err
"$TOWN" --headless --data data --script nothere.txt 2> nothere.err
set -e
[ "$(wc -c < long.err)" -lt 2000 ] || fail "a long script line wrote $(wc -c < long.err) bytes of error"
grep -q "no such file" nothere.err || { cat nothere.err >&2; fail "a missing script was not said as such"; }
echo "store_refused: ok"
