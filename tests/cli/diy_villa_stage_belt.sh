# The beach villa's dance stage on floor 2: the light belt at the stage's foot has no tap, so a
# baby let go on the stage's front, under the belt's box, is lifted by a finger on its middle,
# in the visit and at the next start.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
S="--set HOST_FESTIVAL=none"
P='{"nowIndex":2}'

at() {  # holder class and rounded strip point of the baby tag 2 in a dump
  echo "$(holder_of "$1" R_baby 2) $(json "$1" "print(*[round(v) for n, p in walk(d['nodes']) if n['node'] == 'R_baby' and n['tag'] == 2 for v in n['position']])")"
}
# Out of the role bar above it, then onto the front of the stage (its foot at (644, 120)), then
# lifted by its middle to (900, 260) on the stage.
cat > stage.txt <<Y
wait 1.5
scroll 0
wait 1
tap 60 60
wait 1
dragnode R_baby@2 644 500
wait 2
tap 60 60
wait 1
dragnode R_baby@2 644 175
wait 2
dump front.json
drag 644 160 900 300 0.6
wait 2
dump lifted.json
Y
"$TOWN" --headless --data data $S --enter diyvilla --params "$P" --script stage.txt --strict || fail "the stage run"
[ "$(at front.json)" = "S_stage 483 113" ] || fail "the baby stands on the stage's front: $(at front.json)"
[ "$(at lifted.json)" = "S_stage 739 253" ] || fail "a finger on its middle lifts the baby over the belt: $(at lifted.json)"
# The next start: back to the front, then lifted again.
printf 'wait 1.5\nscroll 0\nwait 1\ndrag 900 300 644 175 0.6\nwait 2\ndump back.json\ndrag 644 160 900 300 0.6\nwait 2\ndump again.json\n' > next.txt
"$TOWN" --headless --data data $S --enter diyvilla --params "$P" --script next.txt --strict || fail "the next start"
read -r h x y <<< "$(at back.json)"
[ "$h $x" = "S_stage 483" ] && [ "$y" -lt 135 ] || fail "at the next start the baby is taken back to the front: $(at back.json)"
read -r h x y <<< "$(at again.json)"
[ "$h $x" = "S_stage 739" ] || fail "at the next start a finger on its middle lifts it again: $(at again.json)"
echo "diy villa stage belt: ok"
