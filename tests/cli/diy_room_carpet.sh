# The DIY room's kitchen carpet lies in front of the cupboard's foot (z -1845): a tap where it
# lies over the cupboard's drawer opens the drawer, and a prop let go there, over the carpet, is
# lifted again by a finger on it.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
cat > s.txt <<'S'
wait 0.6
scroll -1957
wait 1
dump start.json
tap 500 236
wait 1
dump open.json
dragnode D_foodFruit@30 515 215
wait 2
dump in.json
drag 515 215 515 420 0.6
wait 2
dump out.json
S
"$TOWN" --headless --data data --enter diyroom --params '{}' --script s.txt --strict > /dev/null 2> run.err \
  || { tail -5 run.err >&2; fail "the carpet run"; }
at() {  # world x and y of the first CLASS@TAG below a holder of class HOLDER, rounded
  json "$1" "
for n, p in walk(d['nodes']):
    if n['node'] == '$2' and n['tag'] == $3 and p['node'] == '$4':
        print(*[round(v) for v in n['world']]); break"
}
[ "$(at start.json S_carpet 2 Strip)" = "512 183" ] || fail "the kitchen carpet is not where the check expects it"
[ "$(at start.json S_drawer 1 S_cupboard)" = "443 219" ] || fail "the drawer does not start shut at its place"
[ "$(at open.json S_drawer 1 S_cupboard)" = "443 189" ] || fail "a tap over the carpet on the drawer does not open it"
read -r fx fy <<< "$(at in.json D_foodFruit 30 S_cupboard)"
[ "$fx" = 515 ] && [ "$fy" -gt 183 ] && [ "$fy" -lt 253 ] || fail "the pumpkin does not lie over the carpet: $fx $fy"
[ "$(at out.json D_foodFruit 30 S_cupboard)" != "$fx $fy" ] || fail "a finger on the pumpkin over the carpet does not lift it"
echo "diy room carpet: ok"
