# The ward bedside cabinet's drawer pulled out stays out at the next start: it is built where the
# tap left it, its cover no longer over it, and a tap on the drawer pushes it back in.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
P='{"nowIndex":2}'
drawer_y() {
  json "$1" 'print(round(next(n["position"][1] for n, _ in walk(d["nodes"]) if n["node"] == "S_drawer")))'
}
printf 'tapnode S_drawer\nwait 1.5\n' > tap.txt
"$TOWN" --headless --data data --enter hospital --params "$P" --script tap.txt --strict --dump out.json \
  || fail "the visit that pulls the drawer out"
"$TOWN" --headless --data data --enter hospital --params "$P" --frames 30 --strict --dump built.json \
  || fail "the next start"
[ "$(drawer_y out.json)" = -64 ] || fail "the tap pulls the drawer 24 out: $(drawer_y out.json)"
[ "$(drawer_y built.json)" = -64 ] || fail "the drawer is built out at the next start: $(drawer_y built.json)"
"$TOWN" --headless --data data --enter hospital --params "$P" --script tap.txt --strict --dump shut.json \
  || fail "the visit that pushes it back"
[ "$(drawer_y shut.json)" = -40 ] || fail "a tap on the drawer built out pushes it back in: $(drawer_y shut.json)"
"$TOWN" --headless --data data --enter hospital --params "$P" --frames 30 --strict --dump again.json \
  || fail "the third start"
[ "$(drawer_y again.json)" = -40 ] || fail "the drawer pushed back is built shut: $(drawer_y again.json)"
echo "hospital bedside drawer: ok"
