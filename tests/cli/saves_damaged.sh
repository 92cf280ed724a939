# Damaged saves cost only what is damaged. The home's ground floor saved, then damaged in its
# data folder as a failing disk would leave it: the mother's entry cut in the middle of its text,
# one character of the role bar's list with NaN in it, two characters without ids and the role
# id counter at 1e308. The next
# start builds every entry that reads, keeps the stairs, doors and slide, keeps the damaged
# texts aside, shows five of the six role-bar characters and gives no id twice; the start after
# reads everything whole. Then a start whose every file write fails (a full disk) shows the saved
# town and leaves the store as it was.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

PARAMS='{"nowIndex":1,"disableNewUserGuide":true}'
home() { "$TOWN" --headless --data data --enter zvhome --params "$PARAMS" --frames 30 "$@"; }

home --dump 1.json 2> 1.err || { tail 1.err >&2; fail "the first start ended badly"; }

python3 - data/storage.sqlite <<'EOF'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
key = "market_zvhome_MARKET_NOW_UI_CONFIGS/11/1"
items = [json.dumps(e, separators=(",", ":")) for e in json.loads(db.execute("SELECT value FROM kv WHERE key=?", (key,)).fetchone()[0])]
assert len(items) == 46 and json.loads(items[15])["node"] == "R_zvMother", len(items)
# Two characters of an old save, without ids: they are given new ones from the counter.
for i, e in enumerate(items):
    e = json.loads(e)
    if e["node"] in ("R_zvFather", "R_baby"):
        e["params"].pop("name")
        items[i] = json.dumps(e, separators=(",", ":"))
items[15] = items[15][: len(items[15]) // 2]
db.execute("UPDATE kv SET value=? WHERE key=?", ("[" + ",".join(items) + "]", key))
roles = [json.dumps(e, separators=(",", ":")) for e in json.loads(db.execute("SELECT value FROM kv WHERE key='ROLE_BAR_ROLES'").fetchone()[0])]
assert len(roles) == 6, len(roles)
roles[2] = roles[2].replace('"params":{', '"params":{"size":NaN,', 1)
db.execute("UPDATE kv SET value=? WHERE key='ROLE_BAR_ROLES'", ("[" + ",".join(roles) + "]",))
db.execute("INSERT OR REPLACE INTO kv(key, type, value) VALUES('ROLE_ID_NEXT', 'number', '1e308')")
db.commit()
EOF

home --dump 2.json 2> 2.err || { tail 2.err >&2; fail "the start after the damage ended badly"; }
json 2.json '
log = d["log"]
assert any("saved list of scene 11 floor 1 read in part: 45 entries kept, 1 kept aside" in l for l in log), [l for l in log if "LAYOUT" in l]
assert any("[ROLEBAR] stored role list read in part: 5 entries kept, 1 kept aside" in l for l in log), [l for l in log if "ROLEBAR" in l]
assert not any("starting empty" in l for l in log)
st = d["storage"]
assert "market_zvhome_MARKET_NOW_UI_CONFIGS_UNREADABLE/11/1/16" in st
assert "ROLE_BAR_ROLES_UNREADABLE/3" in st
classes = [n["node"] for n, p in walk(d["nodes"])]
for fixed in ["S_stairs", "S_door_out", "S_door", "S_door3", "S_door3_roll", "S_door3_step", "S_slide", "S_sofa"]:
    assert fixed in classes, fixed
assert classes.count("S_door_out") == 2 and classes.count("R_zvMother") == 0
saved = d["savedLayouts"]["zvhome"]["11"]["1"]
assert len(saved) == 45, len(saved)
top = [e["node"] for e in saved]
for cls in ["R_zv", "R_zvFather", "R_baby"]:
    assert top.count(cls) == 1, cls
# Every character of the place and of the role bar has its own id, none beyond what counts.
ids = []
def names(lst):
    for e in lst:
        n = (e.get("params") or {}).get("name")
        if e.get("node", "").startswith("R_") and n is not None: ids.append(str(n))
        names(e.get("child", []))
names(saved); names(st["ROLE_BAR_ROLES"])
assert len(ids) == len(set(ids)) and len(ids) == 3 + 5, ids
assert all(len(i) < 24 and "-" not in i for i in ids), ids
assert 1 <= st["ROLE_ID_NEXT"] < 2**53 and st["ROLE_ID_NEXT"] == int(st["ROLE_ID_NEXT"]), st["ROLE_ID_NEXT"]
assert d["errors"] == 0
'

home --dump 3.json 2> 3.err || { tail 3.err >&2; fail "the third start ended badly"; }
json 3.json '
assert not [l for l in d["log"] if "unreadable" in l or "read in part" in l], [l for l in d["log"] if "unreadable" in l]
assert len(d["savedLayouts"]["zvhome"]["11"]["1"]) == 45
assert len(d["storage"]["ROLE_BAR_ROLES"]) == 5
'

# A full disk: no file of the folder can grow. The store is read as it stands, the saved town
# shown, and said once on stderr although the log is quiet.
cp -r data before
# (The limit holds for every file the game writes, so its output goes through pipes.)
{ ( trap '' XFSZ; ulimit -f 0; exec "$TOWN" --headless --data data --enter zvhome --params "$PARAMS" --frames 30 \
    --dump /dev/stdout ) 2>&1 1>&3 | cat > 4.err; } 3>&1 | cat > 4.json
grep -q "cannot be written now" 4.err || { cat 4.err >&2; fail "the full disk was not said"; }
[ "$(grep -c "saved town is shown" 4.err)" = 1 ] || { cat 4.err >&2; fail "said more than once"; }
json 4.json '
saved = d["savedLayouts"]["zvhome"]["11"]["1"]
assert len(saved) == 45, len(saved)
assert "R_zvMother" not in [n["node"] for n, p in walk(d["nodes"])]  # the table would have her
'
python3 - before/storage.sqlite data/storage.sqlite <<'EOF'
import sqlite3, sys
rows = [dict(sqlite3.connect(f).execute("SELECT key, value FROM kv")) for f in sys.argv[1:]]
assert rows[0] == rows[1], set(rows[0].items()) ^ set(rows[1].items())
assert sqlite3.connect(sys.argv[2]).execute("PRAGMA integrity_check").fetchone()[0] == "ok"
EOF
echo "saves_damaged: ok"
