# Furnishing the DIY places: a piece from the item bar never stands in front of the floor line
# where falls land, nor in the pool sunk into the floor, so what falls or is let go behind it,
# and what the pool holds, stays in front of it, where a finger takes it. The hotel's floor 1,
# furnished as the sweeps furnish it: the sofas let go over the cabinet at the front stand just
# behind the floor line, in front of the cabinet; a child and a baby let go low over them and at
# the bottom edge rest where a finger takes them, in the visit and at the next start. The DIY
# room (and the house, the same package): the sofas let go over the pool and the diving board,
# and one dragged into the water, stand behind the pool's back edge; a child let go into the
# pool and a baby over the board float in the water, taken out again by a finger.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

furnish() {  # furnish NAME SCENE PARAMS: the sweeps' furnishing played on data-NAME
  "$TOWN" --headless --data "data-$1" --enter "$2" --params "$3" --script "$ROOT/tests/cli/sweep_furnish.txt" \
    --strict --dump "furnished-$1.json" || fail "$1: furnishing"
}
# `sofa_at FILE X CLASS`: the y and z of the sofa standing on the strip at x X (within 10), and
# the z of the CLASS on the strip nearest to it.
sofa_at() {
  json "$1" "
x, name = $2, '$3'
strip = next(n for n, _ in walk(d['nodes']) if n['node'] == 'Strip')
sofa = next(c for c in strip['children'] if c['node'] == 'S_sofa' and abs(c['world'][0] - x) < 10)
other = min((c for c in strip['children'] if c['node'] == name), key=lambda c: abs(c['world'][0] - x))
print(round(sofa['world'][1], 1), sofa['z'], other['z'])"
}

# The hotel: the sofas at x 260 and 520 stand behind the floor line (y 20), in front of the
# cabinet at y 25 that would lie over their seats.
H='{"nowIndex":1}'
furnish hotel diyhotel "$H"
for x in 260 520; do
  read -r y z cab <<< "$(sofa_at furnished-hotel.json $x S_cabinet)"
  python3 -c "import sys; y, z, cab = map(float, sys.argv[1:]); assert y > 20 and z < -200 and z > cab, (y, z, cab)" \
    "$y" "$z" "$cab" || fail "hotel: the sofa at x $x stands behind the floor line, in front of the cabinet: $y $z $cab"
done
# Out of the role bar onto the floor first, then let go over the sofas low and at the bottom edge.
let_go_and_take diyhotel "$H" hotel <<'C'
tap 60 60
0 R_child@2 100 450
0 R_baby@2 900 450
C
let_go_and_take diyhotel "$H" hotel <<'C'
0 R_child@2 205 50             # low over the first sofa
0 R_baby@2 512 3               # at the bottom edge over the second
C
let_go_and_take diyhotel "$H" hotel <<'C'
0 R_child@2 374 405            # over the refrigerator's door, behind the sofas
0 R_baby@2 256 3               # at the bottom edge over the first sofa
C

# The DIY room and the house: the sofas let go over the pool stand behind its back edge (y 159.4)
# and are drawn behind it; so does one dragged into the water in furnishing mode.
for run in 'room {}' 'house {"isDiyhouse":true}'; do
  read -r name params <<< "$run"
  furnish $name diyroom "$params"
  for x in 260 520 780; do
    read -r y z pool <<< "$(sofa_at furnished-$name.json $x S_swimming_pool)"
    python3 -c "import sys; y, z, pool = map(float, sys.argv[1:]); assert y > 159.4 and z < pool, (y, z, pool)" \
      "$y" "$z" "$pool" || fail "$name: the sofa let go over the pool at x $x stands behind it: $y $z $pool"
  done
  # One sofa dragged into the water; then out of the role bar onto the floor, and into the pool
  # low in front of the sofas and over the board's upper part (a dive).
  cat > pool.txt <<'X'
wait 1.5
tap 964 618
wait 0.8
drag 780 200 700 8 0.8
wait 1.5
tap 964 618
wait 1
dump dragged.json
tap 60 60
wait 1
dragnode R_child@2 100 450 0.5
wait 2
dragnode R_baby@2 900 450 0.5
wait 2
tap 60 60
wait 1
dragnode R_child@2 431 18 0.5
wait 2
dragnode R_baby@2 523 250 0.5
wait 3
dump pool.json
X
  "$TOWN" --headless --data data-$name --enter diyroom --params "$params" --script pool.txt --strict \
    || fail "$name: letting go into the pool"
  read -r y z pool <<< "$(sofa_at dragged.json 700 S_swimming_pool)"
  python3 -c "import sys; y, z, pool = map(float, sys.argv[1:]); assert y > 159.4 and z < pool, (y, z, pool)" \
    "$y" "$z" "$pool" || fail "$name: the sofa dragged into the pool stands behind it: $y $z $pool"
  for who in R_child R_baby; do
    [ "$(holder_of pool.json $who 2)" = S_swimming_pool ] || fail "$name: $who 2 floats in the pool"
  done
  "$TOWN" --headless --data data-$name --enter diyroom --params "$params" --check-reach > reach.jsonl ||
    { grep -E '"allowed": ?false' reach.jsonl | head -5 >&2; fail "$name: the reach sweep with the pool filled"; }
  printf 'wait 1.5\ndragnode R_child@2 512 420 0.5\nwait 2\ndragnode R_baby@2 700 420 0.5\nwait 2\ndump out.json\n' > out.txt
  "$TOWN" --headless --data data-$name --enter diyroom --params "$params" --script out.txt --strict \
    || fail "$name: the next start"
  for who in R_child R_baby; do
    [ "$(holder_of out.json $who 2)" != S_swimming_pool ] || fail "$name: at the next start a finger takes $who 2 out of the pool"
  done
done
echo "diy furnished floor line: ok"
