# Characters let go behind the mall's counters stand behind what stands on them: on the first
# floor the shop assistant's place behind the vintage counter (its lamp and computer in front),
# on the third the floor patch behind the electronics shop's glass counter. A finger on the
# body lifts each, in that visit and at the next start, when it is built from the save.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# `visit FLOOR SCROLL SEAT LIFT NAME`: seats (role-bar drops "CLASS X Y", ";"-separated) and
# lifts ("X Y", ";"-separated, each let go on the floor further right), dumping NAME.json
# after seating and NAME-lifted.json after lifting, then seats them again from the floor.
visit() {
  local floor="$1" scroll="$2" seat="$3" lift="$4" name="$5" s="" l="" x=600
  IFS=';' read -ra seats <<< "$seat"
  for one in "${seats[@]}"; do
    read -r cls sx sy <<< "$one"
    s+="dragnode $cls@2 $sx $sy 0.5"$'\n'"wait 1.2"$'\n'
  done
  IFS=';' read -ra lifts <<< "$lift"
  for one in "${lifts[@]}"; do
    l+="drag $one $x 60 0.6"$'\n'"wait 1.2"$'\n'
    x=$(( x + 100 ))
  done
  {
    echo "scroll $scroll"; echo "wait 0.5"
    if [ -n "$seat" ]; then echo "tap 60 60"; echo "wait 1"; printf '%s' "$s"; echo "tap 60 60"; echo "wait 1"; fi
    echo "dump $name.json"
    printf '%s' "$l"
    echo "dump $name-lifted.json"
    if [ -n "$seat" ]; then echo "scroll $scroll"; echo "wait 0.5"; printf '%s' "$s"; fi
  } > "$name.txt"
  "$TOWN" --headless --data "data$floor" --enter luxurymall --params "{\"nowIndex\":$floor}" --script "$name.txt" \
    --strict || fail "the $name run"
}
# `check NAME HOLDER CLASS...`: each CLASS@2 is held by HOLDER in NAME.json and on the strip
# once lifted.
check() {
  local name="$1" holder="$2"; shift 2
  for cls in "$@"; do
    [ "$(holder_of $name.json $cls 2)" = "$holder" ] || fail "$name: $cls is in $(holder_of $name.json $cls 2)"
    [ "$(holder_of $name-lifted.json $cls 2)" = Strip ] || fail "$name: $cls is not lifted: $(holder_of $name-lifted.json $cls 2)"
  done
}

# First floor, strip at x -600: the baby stands at (429, 214) behind the computer, the adult
# at (313, 249) behind the lamp; each is lifted by the middle of its body.
visit 1 -600 "R_baby 429.2 269.2;R_adult 295.1 432.5" "429 272;313 360" cashier
check cashier S_cashier_empty3 R_baby R_adult
visit 1 -600 "" "429 272;313 360" cashier-next
check cashier-next S_cashier_empty3 R_baby R_adult
# Third floor, strip at x -1200: the baby stands at (378, 200) behind the glass counter.
visit 3 -1200 "R_baby 377.7 249" "378 258" ground
check ground S_electronics_ground R_baby
visit 3 -1200 "" "378 258" ground-next
check ground-next S_electronics_ground R_baby
echo "luxurymall behind the counters: ok"
