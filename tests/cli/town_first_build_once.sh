# A floor built from its table (its saved list lost, or there but empty) builds a table thing
# only when it is nowhere else in the town: a prop in a role-bar character's hand, a prop carried
# to another floor, a table character in the role bar (what it held comes in its place, unless
# that too is elsewhere). Each is played through touches, the floor's record is then lost or
# emptied in the data folder, and the floor is started again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
store_counter
# `lose DB PACKAGE FLOOR lost|emptied`: the floor's saved record goes, or holds an empty list.
lose() {
  python3 - "$@" <<'EOF'
import sqlite3, sys
db, pkg, floor, how = sys.argv[1:]
con = sqlite3.connect(db)
like = "market_%s_MARKET_NOW_UI_CONFIGS/%%/%s" % (pkg, floor)
rows = [k for (k,) in con.execute("SELECT key FROM kv WHERE key LIKE ?", (like,)) if "/arrivals/" not in k]
assert len(rows) == 1, rows
if how == "lost":
    con.execute("DELETE FROM kv WHERE key = ?", (rows[0],))
else:
    con.execute("UPDATE kv SET value = '[]' WHERE key = ?", (rows[0],))
con.commit()
EOF
}
tables="$ROOT/markets"

# Snack street: the kettle in the hand of a character in the bar; the street's list emptied.
printf 'wait 0.5\ntap 60 60\nwait 1\ndragnode D_kettle@10 R_adult@2 0.6\nwait 1.5\ntap 60 60\nwait 1\n' > kettle.txt
run_floor kettle-1 data-kettle snackstreet 1 kettle.txt
py "assert inbar('data-kettle/storage.sqlite', 'D_kettle', '10') == 1" || fail "snack street: the kettle never reached the hand"
lose data-kettle/storage.sqlite snackstreet 1 emptied
run_floor kettle-2 data-kettle snackstreet 1 ""
py "
want = table('$tables/market_snackstreet/app/snackstreet/Config.json', 'D_kettle', '10')
assert count('data-kettle/storage.sqlite', 'D_kettle', '10') == want, count('data-kettle/storage.sqlite', 'D_kettle', '10')
" || fail "snack street: the kettle in a bar hand is built again on the emptied floor"

# Mall: tie 1 carried in a hand to floor 2 and set down there; floor 1's record lost.
cat > tie.txt <<'EOF'
wait 0.5
tap 60 60
wait 1
dragnode R_adult@2 300 250 0.6
wait 1.5
tap 60 60
wait 1
dragnode D_tie@1 R_adult@2 0.6
wait 1.5
tap 60 60
wait 1
dragnode R_adult@2 500 60 0.6
wait 1.5
tap 60 60
wait 1
EOF
printf 'wait 0.5\ntap 60 60\nwait 1\ndragnode R_adult@2 400 250 0.6\nwait 1.5\n' > down.txt
run_floor tie-1 data-tie luxurymall 1 tie.txt
run_floor tie-2 data-tie luxurymall 2 down.txt
lose data-tie/storage.sqlite luxurymall 1 lost
run_floor tie-3 data-tie luxurymall 1 ""
mall="$tables/market_luxurymall/app/luxurymall"
py "
want = table('$mall/Config1.json', 'D_tie', '1') + table('$mall/Config2.json', 'D_tie', '1')
assert inbar('data-tie/storage.sqlite', 'D_tie', '1') == 0
assert count('data-tie/storage.sqlite', 'D_tie', '1') == want, count('data-tie/storage.sqlite', 'D_tie', '1')
" || fail "mall: tie 1 carried to floor 2 is built again on floor 1 after its record was lost"

# Nursery: baby 102 into the bar without its nipple, left in the place; the record lost. The
# baby is not built again; its nipple is, where the baby stood.
cat > baby.txt <<'EOF'
wait 0.5
dragnode D_nipple#2 300 250 0.6
wait 1.5
dragnode R_baby@1#6 425 260 0.6
wait 1.5
tap 60 60
wait 1
drag 425 260 500 60 0.6
wait 1.5
tap 60 60
wait 1
EOF
run_floor baby-1 data-baby Nursery 1 baby.txt
lose data-baby/storage.sqlite nursery 1 lost
run_floor baby-2 data-baby Nursery 1 ""
run_floor baby-3 data-baby Nursery 1 ""
py "
db = 'data-baby/storage.sqlite'
babies = [e for _, v in stores(db) for e in entries(v) if e['node'] == 'R_baby' and e['params'].get('name') == '102']
assert len(babies) == 1, len(babies)
want = table('$tables/market_nursery/app/nursery/Config.json', 'D_nipple', '')
assert count(db, 'D_nipple', '') == want, (count(db, 'D_nipple', ''), want)
floor = [e for k, v in stores(db) if k.endswith('/1') for e in v if e['node'] == 'D_nipple']
assert any(e['params']['position'] == [1975, 45] for e in floor), floor
" || fail "nursery: a baby in the bar is built again, or its nipple is not built in its place"
echo "first build once: ok"
