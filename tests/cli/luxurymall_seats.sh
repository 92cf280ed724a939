# Seats keep their sitters by role id over visits: on the first floor's sofa and on the third
# floor's restaurant bench, a character from the role bar sits down in one run; in the next run
# on the same data folder a second character let go over the same seat is refused.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

find='
def saved(l, name, parent=None):
    for e in l:
        if e["node"] == name: yield e, parent
        yield from saved(e.get("child", []), name, e["node"])
def kids(l, holder):
    (h, _), = saved(l, holder)
    inside = [c for c in h.get("child", []) if c["node"].startswith("R_")]
    pid = h["params"].get("tblIndex")
    return inside + [e for e in l if e["node"].startswith("R_") and pid is not None and e.get("parentId") == pid]
'

seat() {  # seat FLOOR HOLDER CHARACTER DATA
  local params="{\"nowIndex\":$1}"
  cat > "sit-$3.txt" <<SCRIPT
tap 60 60
wait 1
dragnode $3 $2 0.5
wait 1.5
SCRIPT
  "$TOWN" --headless --data "$4" --enter luxurymall --params "$params" --script "sit-$3.txt" \
    --dump "$4-$3.json"
}

for floor_holder in "1 S_sofa" "3 S_long_chair"; do
  set -- $floor_holder
  floor=$1 holder=$2 data="data-$2"
  seat "$floor" "$holder" R_child "$data"
  json "$data-R_child.json" "
$find
lst = d['savedLayouts']['luxurymall']['45']['$floor']
(chair, _), = saved(lst, '$holder')
ids = [i for i in chair['params']['seatConfig'] if i]
on = [c['params'].get('name') for c in kids(lst, '$holder')]
assert len(ids) == 1 and ids == on, (chair['params'].get('seatConfig'), on)
assert not d['errors'], d['errors']
" || fail "$holder: the first character sits and its seat names it"
  seat "$floor" "$holder" R_adult "$data"
  json "$data-R_adult.json" "
$find
lst = d['savedLayouts']['luxurymall']['45']['$floor']
(chair, _), = saved(lst, '$holder')
on = [c['node'] for c in kids(lst, '$holder')]
assert on == ['R_child'], on
ids = [i for i in chair['params']['seatConfig'] if i]
assert len(ids) == 1, chair['params']['seatConfig']
assert not d['errors'], d['errors']
" || fail "$holder: the taken seat refuses the second character"
done
echo "luxurymall seats: ok"
