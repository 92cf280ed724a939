# The upper floor of the two-storey DIY home: an adult from the role bar let go over its door,
# and let go there again once lifted from the floor, stands in front of the door (drawn in front
# of it and of the floor's walls) where a finger on its body takes it, at the next start too.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
S="--set HOST_FESTIVAL=none"
P='{"nowIndex":2}'

# `head DUMP`: the strip's x, then the middle of the adult's head on the screen; fails unless
# it stands on the strip, drawn in front of the upper door.
head() {
  json "$1" '
strip = next(n for n, _ in walk(d["nodes"]) if n["node"] == "Strip")
a = [n for n, p in walk(strip) if n["node"] == "R_adult" and n["tag"] == 2 and p is strip]
assert len(a) == 1, "the adult stands on the strip"
door = next(n for n, p in walk(strip) if n["node"] == "S_door2")
assert a[0]["z"] > door["z"], ("drawn behind the door", a[0]["z"], door["z"])
head = next(c for c in a[0]["children"] if c.get("category") == "head")
print(round(d["strip"]["x"]), round(head["world"][0]), round(head["world"][1]))'
}
letgo() {  # letgo SCRIPT-LINES...: plays them, then dumps where the adult rests
  printf '%s\n' "scroll -2320" "wait 1" "$@" "wait 3" "dump rest.json" > letgo.txt
  "$TOWN" --headless --data data $S --enter diyhome --params "$P" --script letgo.txt --strict || fail "letting go"
  head rest.json || fail "where the adult rests"
}
take() {  # take SCROLL X Y: at the next start a finger on the head carries the adult away
  printf '%s\n' "scroll $1" "wait 1" "drag $2 $3 700 150 0.6" "wait 2" "dump taken.json" > take.txt
  "$TOWN" --headless --data data $S --enter diyhome --params "$P" --script take.txt --strict || fail "taking again"
  json taken.json "
a = next(n for n, p in walk(d['nodes']) if n['node'] == 'R_adult' and n['tag'] == 2 and p['node'] == 'Strip')
assert abs(a['world'][0] - $2) > 40, ('a finger on its body did not take it', a['world'])" || fail "a finger on its body takes it"
}
# From the role bar, over the door's middle; then lifted from the floor and let go there again.
take $(letgo "tap 60 60" "wait 1" "dragnode R_adult@2 474.5 332 0.5" "wait 0.5" "tap 60 60")
take $(letgo "dragnode R_adult@2 474.5 332 0.5")
echo "diy stacked upper door: ok"
