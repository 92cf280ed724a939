# The ward bedside cabinet's drawer keeps no state: pulled out, it takes a cup; at the next start
# it stands shut under its cover with the cup inside, a tap pulls it out again and the cup is
# lifted out.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
P='{"nowIndex":2}'
drawer_y() {
  json "$1" 'print(round(next(n["position"][1] for n, _ in walk(d["nodes"]) if n["node"] == "S_drawer")))'
}
printf 'tapnode S_drawer\nwait 1.5\ndump out.json\ndragnode D_cup@2 S_drawer 0.6\nwait 1.5\n' > fill.txt
"$TOWN" --headless --data data --enter hospital --params "$P" --script fill.txt --strict --dump filled.json \
  || fail "the visit that pulls the drawer out and fills it"
[ "$(drawer_y out.json)" = -64 ] || fail "the tap pulls the drawer 24 out: $(drawer_y out.json)"
[ "$(holder_of filled.json D_cup 2)" = S_drawer ] || fail "the drawer pulled out takes the cup: $(holder_of filled.json D_cup 2)"
"$TOWN" --headless --data data --enter hospital --params "$P" --frames 30 --strict --dump built.json \
  || fail "the next start"
[ "$(drawer_y built.json)" = -40 ] || fail "the drawer starts shut at the next start: $(drawer_y built.json)"
[ "$(holder_of built.json D_cup 2)" = S_drawer ] || fail "the shut drawer still holds the cup: $(holder_of built.json D_cup 2)"
printf 'tapnode S_drawer\nwait 1.5\ndragnode D_cup@2 300 120 0.6\nwait 1.5\n' > take.txt
"$TOWN" --headless --data data --enter hospital --params "$P" --script take.txt --strict --dump taken.json \
  || fail "the visit that pulls the drawer out again and takes the cup"
[ "$(holder_of taken.json D_cup 2)" = Strip ] || fail "the cup is lifted out of the drawer pulled out again: $(holder_of taken.json D_cup 2)"
echo "hospital bedside drawer: ok"
