# A baby let go over the reception desk stands behind its counter, most of it hidden by the
# desk; a finger on its body over the counter lifts it, in that visit and at the next start.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# With the strip at its start the desk stands from x 130 to 530 on the floor at y 40; a baby
# behind it stands at y 100, its middle at (330, 158), over the counter.
seat() {
  cat <<S
dragnode R_baby@2 330 115.9 0.5
wait 1.5
dump $1.json
S
}
cat > first.txt <<S
wait 1
scroll 0
wait 0.5
tap 60 60
wait 1
dragnode R_baby@2 600 300 0.5
wait 1.5
tap 60 60
wait 1
$(seat seated)
drag 330 158 700 60 0.6
wait 1.2
dump lifted.json
$(seat again)
S
cat > next.txt <<S
wait 1
scroll 0
wait 0.5
dump built.json
drag 330 158 700 60 0.6
wait 1.2
dump next.json
S
"$TOWN" --headless --data data --enter couture --script first.txt --strict || fail "the first run"
"$TOWN" --headless --data data --enter couture --script next.txt --strict || fail "the next run"
for f in seated again built; do
  [ "$(holder_of $f.json R_baby 2)" = S_reception ] || fail "$f: the desk does not take the baby: $(holder_of $f.json R_baby 2)"
done
for f in lifted next; do
  [ "$(holder_of $f.json R_baby 2)" = Strip ] || fail "$f: the baby is not lifted off the desk: $(holder_of $f.json R_baby 2)"
done
echo "couture reception: ok"
