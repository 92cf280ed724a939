# A child let go over the band's drums low down, its feet below the kit's base, is seated at
# the keyboard behind them; a finger on its body lifts it off, in that visit and at the next
# start, when it is built from the save.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# With the strip at its start the right drum stands around (497, 215); a child let go at
# (467, 240) is seated at the keyboard at (516, 130), its body over y 150 to 300.
cat > first.txt <<'S'
wait 1
scroll 0
wait 0.5
tap 60 60
wait 1
dragnode R_child@2 600 400 0.5
wait 1.2
tap 60 60
wait 1
dragnode R_child@2 467.4 240.2 0.5
wait 1.5
dump seated.json
drag 515 216 800 60 0.6
wait 1.2
dump lifted.json
dragnode R_child@2 467.4 240.2 0.5
wait 1.5
dump again.json
S
cat > next.txt <<'S'
wait 1
scroll 0
wait 0.5
dump built.json
drag 515 216 800 60 0.6
wait 1.2
dump next.json
S
"$TOWN" --headless --data data --enter seniorhighschool --params '{"nowIndex":2}' --script first.txt --strict \
  || fail "the first run"
"$TOWN" --headless --data data --enter seniorhighschool --params '{"nowIndex":2}' --script next.txt --strict \
  || fail "the next run"
for f in seated again built; do
  [ "$(holder_of $f.json R_child 2)" = S_band_piano ] || fail "$f: the keyboard does not hold the child: $(holder_of $f.json R_child 2)"
done
for f in lifted next; do
  [ "$(holder_of $f.json R_child 2)" = Strip ] || fail "$f: the child is not lifted off the keyboard: $(holder_of $f.json R_child 2)"
done
echo "school keyboard: ok"
