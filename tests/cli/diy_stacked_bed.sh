# A bed from the furnishing bar on the upper floor of the DIY home and the DIY restaurant: an
# adult laid in it is shown at its lying size, and at the next start it is built as it lay
# (every limb where it was), so a finger on its middle lifts it out, in the visit and after.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
S="--set HOST_FESTIVAL=none"

sleeper() {  # the laid adult's limbs (world points) and, last, the middle of them
  json "$1" '
a = next(n for n, p in walk(d["nodes"]) if n["node"] == "R_adult" and p["node"] == "S_bed")
pts = [c["world"] for c in a["children"]]
print(" ".join("%.1f,%.1f" % tuple(p) for p in pts), "%.0f %.0f" % (sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts)))'
}
lay='tap 60 60
wait 1
dragnode R_adult S_bed 0.5
wait 1.5
tap 60 60
wait 1'
for scene in diyhome diyrestaurant; do
  P='{"nowIndex":2}'
  # The design button, then the bar's ninth piece (the bed) let go on the floor.
  cat > furnish-$scene.txt <<X
wait 1.5
tap 964 618
wait 0.6
drag 1020 65 500 250 0.6
wait 2.5
tap 964 618
wait 1
$lay
dump laid-$scene.json
X
  "$TOWN" --headless --data data-$scene $S --enter $scene --params "$P" --script furnish-$scene.txt --strict \
    || fail "$scene: the furnishing run"
  laid=$(sleeper laid-$scene.json) || fail "$scene: the adult lies in the bed"
  read -r mx my <<< "$(echo "$laid" | awk '{print $(NF-1), $NF}')"
  # Lifted, it stands on the floor; from there it is laid in the bed again.
  printf 'wait 1\ndrag %s %s 650 150 0.6\nwait 1.2\ndump lifted-%s.json\n' "$mx" "$my" "$scene" > lift-$scene.txt
  printf 'wait 1\ndump next-%s.json\ndrag %s %s 650 150 0.6\nwait 1.2\ndump out-%s.json\n' "$scene" "$mx" "$my" "$scene" > next-$scene.txt
  "$TOWN" --headless --data data-$scene $S --enter $scene --params "$P" --script lift-$scene.txt --strict \
    || fail "$scene: the lifting run"
  json lifted-$scene.json 'assert not [n for n, p in walk(d["nodes"]) if n["node"] == "R_adult" and p["node"] == "S_bed"]' \
    || fail "$scene: a finger on its middle lifts the adult out of the bed"
  read -r fx fy <<< "$(json lifted-$scene.json 'a = next(n for n, p in walk(d["nodes"]) if n["node"] == "R_adult" and p["node"] == "Strip"); print(round(a["world"][0]), round(a["world"][1] + 60))')"
  printf 'wait 1\ndrag %s %s 500 300 0.6\nwait 1.5\ndump relaid-%s.json\n' "$fx" "$fy" "$scene" > relay-$scene.txt
  "$TOWN" --headless --data data-$scene $S --enter $scene --params "$P" --script relay-$scene.txt --strict \
    || fail "$scene: the run that lays it again"
  [ "$(sleeper relaid-$scene.json)" = "$laid" ] || fail "$scene: laid again as before: $(sleeper relaid-$scene.json)"
  "$TOWN" --headless --data data-$scene $S --enter $scene --params "$P" --script next-$scene.txt --strict \
    || fail "$scene: the next run"
  [ "$(sleeper next-$scene.json)" = "$laid" ] || fail "$scene: at the next start it lies as it lay: $(sleeper next-$scene.json) / $laid"
  json out-$scene.json 'assert not [n for n, p in walk(d["nodes"]) if n["node"] == "R_adult" and p["node"] == "S_bed"]' \
    || fail "$scene: at the next start a finger on its middle lifts it out"
done
echo "diy stacked bed: ok"
