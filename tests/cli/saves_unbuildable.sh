# A saved list that reads but holds one fixture entry the game cannot build (its class changed
# by one byte, its node or position key damaged, its position a text, its params a number, its
# child an object), costs that entry only, and so do fixtures' entries missing whole from such a list
# (a "missing+CLASS" case also damages the first entry of CLASS): the entry is kept aside,
# what the table fixes for the floor (stairs, doors, the slide, the elevator board and its
# buttons) is built from the table, said once; the next start builds the same floor and says
# nothing. Tried on the home's ground floor, the mall's first floor and the bakery.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

HOME_P='{"nowIndex":1,"disableNewUserGuide":true}'
MALL_P='{"nowIndex":1}'
BAKERY_P='{}'

start() {  # DATA PACKAGE PARAMS DUMP
  "$TOWN" --headless --data "$1" --enter "$2" --params "$3" --frames 30 --dump "$4" 2> "$4.err" ||
    { tail "$4.err" >&2; fail "$2 ($1) ended badly"; }
}

# Each case: name, package, its params, the class of the entry damaged (the first one, at any
# depth), its tag ("-" for any), how it is damaged.
CASES="
stairs_class     zvhome     HOME_P   S_stairs          1 class:S_{tairs
stairs_missing   zvhome     HOME_P   S_stairs          1 missing+S_sofa
slide_position   zvhome     HOME_P   S_slide           1 position
door_params      zvhome     HOME_P   S_door_out        2 params
door_nodekey     zvhome     HOME_P   S_door3           - nodekey
step_poskey      zvhome     HOME_P   S_door3_step      - poskey
board_class      luxurymall MALL_P   S_elevator_board  - class:S_elevator_boart
board_child      luxurymall MALL_P   S_elevator_board  - child
button_class     luxurymall MALL_P   S_elevator_button 2 class:S_elevator_buttoo
elevator_params  luxurymall MALL_P   S_elevator        - params
buttons_missing  luxurymall MALL_P   S_elevator_button - missing_all+S_elevator
bakery_door      bakery     BAKERY_P S_door            - class:S_dkor
"

# The first start of each package saves its floor as it is built.
for pkg in zvhome luxurymall bakery; do
  case $pkg in zvhome) p=$HOME_P ;; luxurymall) p=$MALL_P ;; bakery) p=$BAKERY_P ;; esac
  start "fresh-$pkg" $pkg "$p" "fresh-$pkg.json"
done

# The fixtures of a dump by class and tag, wherever they stand.
FIXTURES='
from collections import Counter
def fixtures(d):
    return Counter((n["node"], n.get("tag")) for n, p in walk(d["nodes"]) if n["node"].startswith("S_"))
'

echo "$CASES" | while read -r name pkg pvar cls tag how; do
  [ -n "$name" ] || continue
  params="${!pvar}"
  cp -r "fresh-$pkg" "$name"
  python3 - "$name/storage.sqlite" "$pkg" "$cls" "$tag" "$how" <<'EOF'
import json, sqlite3, sys
db_path, pkg, cls, tag, how = sys.argv[1:]
how, _, also = how.partition("+")
db = sqlite3.connect(db_path)
rows = db.execute("SELECT key, value FROM kv WHERE key LIKE ?", ("market_%s_MARKET_NOW_UI_CONFIGS/%%" % pkg,)).fetchall()
rows = [(k, v) for k, v in rows if "/arrivals/" not in k and json.loads(v)]
done = False
def visit(items):
    global done
    for e in list(items):
        if done: return
        if e.get("node") == cls and (tag == "-" or e.get("params", {}).get("tag") == int(tag)):
            if how.startswith("class:"): e["node"] = how[6:]
            elif how == "nodekey": e["nodf"] = e.pop("node")
            elif how == "position": e["params"]["position"] = "%g,%g" % tuple(e["params"]["position"])
            elif how == "poskey": e["params"]["posiuion"] = e["params"].pop("position")
            elif how == "params": e["params"] = 7
            elif how == "child": e["child"] = {"buttons": e.get("child", [])}
            elif how == "missing": items.remove(e)
            elif how == "missing_all": items[:] = [x for x in items if x.get("node") != cls]
            done = True
            return
        if isinstance(e.get("child"), list): visit(e["child"])
for key, text in rows:
    lst = json.loads(text)
    visit(lst)
    if done:
        if also:  # the list is damaged too: that class's first entry has its params a number
            hit = next(e for e in lst if e.get("node") == also)
            hit["params"] = 7
        db.execute("UPDATE kv SET value=? WHERE key=?", (json.dumps(lst, separators=(",", ":")), key))
        break
assert done, (cls, tag, how)
db.commit()
EOF
  start "$name" $pkg "$params" "$name-2.json"
  json "$name-2.json" "$FIXTURES
import json
fresh = json.load(open('fresh-$pkg.json'))
got, want = fixtures(d), fixtures(fresh)
assert got == want, ('$name', got - want, want - got)
log = d['log']
said = [l for l in log if 'cannot be built' in l or 'were missing' in l]
assert said, [l for l in log if 'LAYOUT' in l][:8]
aside = [k for k in d['storage'] if k.startswith('market_${pkg}_MARKET_NOW_UI_CONFIGS_UNREADABLE/')]
assert aside, 'nothing kept aside'
assert sum('cannot be built' in l and 'kept aside under' in l for l in log) == 1, said
assert sum('were missing and are built from the table' in l for l in log) == 1, said
assert d['errors'] == 0
" || fail "case $name: the floor after the damage"
  start "$name" $pkg "$params" "$name-3.json"
  json "$name-3.json" "$FIXTURES
import json
fresh = json.load(open('fresh-$pkg.json'))
assert fixtures(d) == fixtures(fresh), ('$name', fixtures(d) - fixtures(fresh), fixtures(fresh) - fixtures(d))
said = [l for l in d['log'] if 'cannot be built' in l or ('were missing' in l and 'LAYOUT' in l)]
assert not said, said
" || fail "case $name: the start after"
done
echo "saves_unbuildable: ok"
