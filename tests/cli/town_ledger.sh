# The town's ledger at the end of a random play: a clean town reports each thing once; a store
# that holds a table prop a second time (here the role bar's record) makes the ledger name the
# thing's class, tag and both stores, and a strict run exits 1; a character whose id another
# store holds too is given a new id when the stores are read.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter bakery --frames 5 --monkey 0 --strict --dump clean.json 2> clean.err \
  || { tail clean.err >&2; fail "a clean town fails the ledger"; }
json clean.json '
ledger = [l for l in d["log"] if l.startswith("[LEDGER]")]
assert len(ledger) == 1 and ledger[0].endswith("each once") and " 0 origins" not in ledger[0], ledger
' || fail "the ledger of a clean town reports each thing once"

# One table prop of the bakery's saved list copied into the role bar's record, and the bar's
# first character copied into the bakery's list.
python3 - <<'EOF'
import json, sqlite3
db = sqlite3.connect("data/storage.sqlite")
get = lambda k: json.loads(db.execute("SELECT value FROM kv WHERE key=?", (k,)).fetchone()[0])
put = lambda k, v: db.execute("UPDATE kv SET value=? WHERE key=?", (json.dumps(v), k))
place_key, bar_key = "market_bakery_MARKET_NOW_UI_CONFIGS/21/1", "ROLE_BAR_ROLES"
place, bar = get(place_key), get(bar_key)
def props(l):
    for e in l:
        if e["node"].startswith("D_") and "origin" in e.get("params", {}): yield e
        yield from props(e.get("child", []))
prop = next(props(place))
open("twice.txt", "w").write("%s %s %s\n" % (prop["node"], prop["params"].get("tag", ""), bar[0]["params"]["name"]))
bar.append(prop)
place.append(bar[0])
put(place_key, place)
put(bar_key, bar)
db.commit()
EOF
read -r cls tag role < twice.txt
set +e
"$TOWN" --headless --data data --enter bakery --frames 5 --monkey 0 --strict --dump twice.json 2> twice.err
rc=$?
set -e
[ $rc -eq 1 ] || { tail twice.err >&2; fail "a thing held twice leaves the strict run's exit code at $rc"; }
json twice.json "
ledger = [l for l in d['log'] if l.startswith('[LEDGER]')]
assert ledger[0].endswith('1 held more than once'), ledger
prop = [l for l in ledger if '$cls@${tag:-}' in l and '(origin bakery/1/' in l]
assert len(prop) == 1 and prop[0].endswith('in bakery scene 21 floor 1; role bar'), ledger
# The character's copy is given an id of its own when the stores are read, said once.
assert not [l for l in ledger if '(character id $role)' in l], ledger
repaired = [l for l in d['log'] if l.startswith('[ROLE] two stored characters had the id $role;')]
assert len(repaired) == 1, [l for l in d['log'] if l.startswith('[ROLE]')]
" || fail "the ledger names the thing held twice and the stores holding it"
grep -q "held 2 times" twice.err || fail "a strict run shows the ledger's findings"

# A table prop the bakery's saved list has lost (held nowhere, not used up), and a thing made in
# play held twice (its made origin in the bakery's list and the role bar's record), each fail
# a strict run; a thing a play recorded as used up is no finding.
"$TOWN" --headless --data data2 --enter bakery --frames 5 --monkey 0 --strict --dump clean2.json 2> clean2.err \
  || { tail clean2.err >&2; fail "a second clean town fails the ledger"; }
python3 - <<'EOF'
import json, sqlite3
db = sqlite3.connect("data2/storage.sqlite")
get = lambda k: json.loads(db.execute("SELECT value FROM kv WHERE key=?", (k,)).fetchone()[0])
def put(k, v):
    if db.execute("UPDATE kv SET value=? WHERE key=?", (json.dumps(v), k)).rowcount == 0:
        db.execute("INSERT INTO kv (key, type, value) VALUES (?, ?, ?)", (k, "table", json.dumps(v)))
place_key, bar_key = "market_bakery_MARKET_NOW_UI_CONFIGS/21/1", "ROLE_BAR_ROLES"
place, bar = get(place_key), get(bar_key)
def lists(l):
    yield l
    for e in l: yield from lists(e.get("child", []))
props = [(l, e) for l in lists(place) for e in l
         if e["node"].startswith("D_") and "origin" in e.get("params", {}) and not e.get("child")]
(l1, lost), (l2, eaten) = props[0], props[1]
l1.remove(lost)
l2.remove(eaten)
made = {"node": "D_food", "params": {"tag": 1, "origin": "bakery/1/made-7"}}
place.append(made)
bar[0].setdefault("child", []).append(json.loads(json.dumps(made)))
put(place_key, place)
put(bar_key, bar)
put("LEDGER_USED_UP", {eaten["params"]["origin"]: "eaten in the fixture"})
db.commit()
open("lost.txt", "w").write("%s %s\n" % (lost["node"], lost["params"]["origin"]))
EOF
read -r lostcls lostorigin < lost.txt
set +e
"$TOWN" --headless --data data2 --enter bakery --frames 5 --monkey 0 --strict --dump nowhere.json 2> nowhere.err
rc=$?
set -e
[ $rc -eq 1 ] || { tail nowhere.err >&2; fail "a thing held nowhere leaves the strict run's exit code at $rc"; }
json nowhere.json "
ledger = [l for l in d['log'] if l.startswith('[LEDGER]')]
assert ledger[0].endswith('1 held more than once, 1 held nowhere'), ledger
lost = [l for l in ledger if 'held nowhere:' in l]
assert len(lost) == 1 and lost[0].startswith('[LEDGER] held nowhere: $lostcls@') and '(origin $lostorigin), built from table Config of bakery floor 1' in lost[0], lost
made = [l for l in ledger if '(origin bakery/1/made-7)' in l]
assert len(made) == 1 and 'held 2 times: D_food@1' in made[0] and made[0].endswith('; role bar'), ledger
" || fail "the ledger names the thing held nowhere and the made thing held twice"
echo "town ledger: ok"
