# Furnishing the DIY hotel: a sofa from the design bar let go high over the first screen of
# floors 1 and 3 (at (520, 360)) comes to rest on the floor in front of the fixtures that would
# lie over its seat (the refrigerator on floor 1, the screen on floor 3), so a child seated on it
# is lifted by a finger on its middle, in the visit and at the next start.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
S="--set HOST_FESTIVAL=none"

sitter() {  # the seated child's foot on the sofa at x 520, or nothing
  json "$1" 'print(*[round(n["world"][1]) for n, p in walk(d["nodes"]) if n["node"] == "R_child" and p["node"] == "S_sofa" and round(p["world"][0]) == 520])'
}
# The sofa comes to rest at y 218 on floor 1 (in front of the refrigerator's foot at 230) and at
# y 275 on floor 3 (the screen's foot is at 287); the child sits with its foot at y 261 / 318.
for row in "1 261" "3 318"; do
  read -r f y <<< "$row"
  P="{\"nowIndex\":$f,\"nowBgPoint\":[0,0]}"
  lift="drag 520 $((y + 50)) 850 150 0.6
wait 1.2"
  back="drag 850 200 520 $((y + 60)) 0.6
wait 1.5"
  # The design button, the bar's third piece (a sofa) let go at (520, 360), the button again,
  # then a child from the role bar let go over the sofa, lifted off and seated again.
  cat > furnish-$f.txt <<X
wait 1.5
tap 964 618
wait 0.6
drag 300 65 520 360 0.6
wait 2.5
tap 964 618
wait 1.5
tap 60 60
wait 1
dragnode R_child@2 S_sofa@13 0.5
wait 1.5
tap 60 60
wait 1
dump sat-$f.json
$lift
dump lifted-$f.json
$back
X
  "$TOWN" --headless --data data-$f $S --enter diyhotel --params "$P" --script furnish-$f.txt --strict \
    --dump left-$f.json || fail "floor $f: the furnishing run"
  json sat-$f.json '
sofa = next(n for n, p in walk(d["nodes"]) if n["node"] == "S_sofa" and round(n["world"][0]) == 520)
fronts = [n for n, p in walk(d["nodes"]) if p and p["node"] == "Strip" and n["node"] in ("S_refrigerator", "S_normal")
          and abs(n["world"][0] - 520) < 200]
assert fronts and all(sofa["z"] > n["z"] for n in fronts), (sofa["z"], [(n["node"], n["z"]) for n in fronts])' \
    || fail "floor $f: the sofa stands in front of the fixture over its seat"
  [ "$(sitter sat-$f.json)" = "$y" ] || fail "floor $f: the child sits on the sofa: $(sitter sat-$f.json)"
  [ -z "$(sitter lifted-$f.json)" ] || fail "floor $f: a finger on its middle lifts the child off the sofa"
  [ "$(sitter left-$f.json)" = "$y" ] || fail "floor $f: the child sits on the sofa again"
  printf 'wait 1.5\n%s\ndump next-%s.json\n' "$lift" "$f" > next-$f.txt
  "$TOWN" --headless --data data-$f $S --enter diyhotel --params "$P" --script next-$f.txt --strict \
    || fail "floor $f: the next start"
  [ -z "$(sitter next-$f.json)" ] || fail "floor $f: at the next start a finger on its middle lifts the child off"
done
echo "diy hotel sofa: ok"
