# The washing machine's and the tumble dryer's doors left open are built open at the next start:
# the garments inside are lifted out by a finger then as in the visit the doors were opened in.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
P='{"nowIndex":2,"disableNewUserGuide":true}'

printf 'tapnode S_washer_door\nwait 1.5\ntapnode S_dryer_door\nwait 1.5\n' > open.txt
"$TOWN" --headless --data data --enter zvhome --params "$P" --script open.txt --strict --dump open.json \
  || fail "the visit that opens the doors"
# At the next start each garment on top in a drum is lifted out and let go on the floor.
printf 'dragnode D_clothes@7 300 120 0.6\nwait 1.5\ndragnode D_clothes@9 300 120 0.6\nwait 1.5\n' > take.txt
"$TOWN" --headless --data data --enter zvhome --params "$P" --script take.txt --strict --dump next.json \
  || fail "the next visit"
doors() {
  json "$1" 'print(*[round(n["world"][0], 1) for n, _ in walk(d["nodes"]) if n["node"] in ("S_washer_door", "S_dryer_door")])'
}
[ "$(doors open.json)" = "$(doors next.json)" ] || fail "the doors stand open where the tap left them: $(doors open.json) / $(doors next.json)"
[ "$(holder_of next.json D_clothes 7)" != S_washer ] || fail "garment 7 is lifted out of the open washer"
[ "$(holder_of next.json D_clothes 9)" != S_dryer ] || fail "garment 9 is lifted out of the open dryer"
# A third start finds both out of the machines, where they were let go.
"$TOWN" --headless --data data --enter zvhome --params "$P" --frames 30 --strict --dump third.json \
  || fail "the third start"
[ "$(holder_of third.json D_clothes 7)" = "$(holder_of next.json D_clothes 7)" ] || fail "garment 7 stays where it was let go"
echo "zvhome laundry doors: ok"
