# A character let go into the bathtub while its curtain is drawn across lies behind the curtain;
# a finger on its body lifts it out of the tub (the curtain does not take that touch), in the
# visit and at the next start. The curtain drawn across the soap rack still takes a tap there.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
P='{"nowIndex":2,"disableNewUserGuide":true}'
# At strip x -2800 the adult let go at (423.2, 334.5) lies in the tub with its foot at
# (443.9, 270); its middle and head are some 100 to 150 higher, where the curtain hangs.
seat='tap 60 60
wait 1
dragnode R_adult@2 423.2 334.5 0.5
wait 1.2
tap 60 60
wait 1'
cat > visit.txt <<S
scroll -2800
wait 0.5
$seat
dump seated.json
drag 444 390 800 150 0.6
wait 1.5
dump lifted.json
$seat
S
"$TOWN" --headless --data data --enter zvhome --params "$P" --script visit.txt --strict --dump left.json \
  || fail "the first visit"
in_tub() {
  json "$1" 'print(len([n for n, p in walk(d["nodes"]) if n["node"] == "R_adult" and p["node"] == "S_bathtub"]))'
}
curtain() {
  json "$1" 'print(next(n["status"] for n, _ in walk(d["nodes"]) if n["node"] == "S_curtain2"))'
}
[ "$(in_tub seated.json)" = 1 ] || fail "the adult lies in the tub"
[ "$(curtain seated.json)" = 1 ] || fail "the curtain is drawn across the tub"
[ "$(in_tub lifted.json)" = 0 ] || fail "a finger on its middle lifts it out of the tub"
[ "$(curtain lifted.json)" = 1 ] || fail "the lift leaves the curtain drawn"
[ "$(in_tub left.json)" = 1 ] || fail "in the tub again before leaving"
printf 'scroll -2800\nwait 0.5\ndrag 444 390 800 150 0.6\nwait 1.5\n' > next.txt
"$TOWN" --headless --data data --enter zvhome --params "$P" --script next.txt --strict --dump next.json \
  || fail "the next visit"
[ "$(in_tub next.json)" = 0 ] || fail "at the next start a finger on its middle lifts it out of the tub"
echo "zvhome bathtub bather: ok"
