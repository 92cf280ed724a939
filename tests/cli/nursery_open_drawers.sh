# The toy cabinet's drawers in the nursery's play room: an open drawer drops in front of the
# drawer below, and what it holds is lifted by a finger, not taken by the shut drawer's mask
# below it (which would open that drawer); the top and the middle drawer each, in one visit and,
# with the drawers shut again, at the next start.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# At strip x -1817.6 the drawers' fronts lie at screen (401, 473), (401, 383) and (401, 293)
# shut; an open drawer stands 60 lower. `visit TOP MIDDLE NAME X`: opens the top drawer, lifts
# what lies at x TOP in it, shuts it, opens the middle one and lifts what lies at x MIDDLE, and
# lets each go on the floor (further right in the next run, clear of the first run's).
visit() {
  cat > "$3.txt" <<S
scroll -1817.6
wait 0.5
tap 401 473
wait 1
drag $1 392 $4 60 0.6
wait 1.2
tap 401 413
wait 1
tap 401 383
wait 1
drag $2 300 $(( $4 + 60 )) 60 0.6
wait 1.2
dump $3.json
S
  "$TOWN" --headless --data data --enter Nursery --script "$3.txt" --strict || fail "the $3 run"
}
visit 369.5 374.75 first 700
for item in "D_toy 8" "D_percussioninstrument 4"; do
  [ "$(holder_of first.json $item)" = Strip ] || fail "$item is lifted out of its open drawer: $(holder_of first.json $item)"
done
visit 443 443 next 820
for item in "D_percussioninstrument 1" "D_percussioninstrument 2"; do
  [ "$(holder_of next.json $item)" = Strip ] || fail "at the next start $item is lifted out: $(holder_of next.json $item)"
done
echo "nursery open drawers: ok"
