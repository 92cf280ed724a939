# The feeding corner's fixed baby chairs are not picked up, but whoever sits in one is: an adult
# let go over the feeding desk's sink sits in the first chair and a finger on its body lifts it
# out, in that visit and at the next start, when it is built from the save.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# At strip x -3200 the first chair stands at screen (301, 27); an adult let go at (294, 265.5)
# sits in it, its body around (301, 180).
cat > first.txt <<'S'
wait 1
scroll -3200
wait 0.5
tap 60 60
wait 1
dragnode R_adult@2 600 400 0.5
wait 1.5
tap 60 60
wait 1
dragnode R_adult@2 293.9 265.5 0.5
wait 1.5
dump seated.json
drag 301 180 600 60 0.6
wait 1.2
dump lifted.json
dragnode R_adult@2 293.9 265.5 0.5
wait 1.5
dump again.json
S
cat > next.txt <<'S'
wait 1
scroll -3200
wait 0.5
dump built.json
drag 301 180 600 60 0.6
wait 1.2
dump next.json
S
"$TOWN" --headless --data data --enter Nursery --script first.txt --strict || fail "the first run"
"$TOWN" --headless --data data --enter Nursery --script next.txt --strict || fail "the next run"
for f in seated again built; do
  [ "$(holder_of $f.json R_adult 2)" = D_movechair ] || fail "$f: the chair does not hold the adult: $(holder_of $f.json R_adult 2)"
done
for f in lifted next; do
  [ "$(holder_of $f.json R_adult 2)" = Strip ] || fail "$f: the adult is not lifted out: $(holder_of $f.json R_adult 2)"
done
echo "nursery fixed chair: ok"
