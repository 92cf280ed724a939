# The restaurant's long bench on the mall's third floor seats a character under the tables'
# menus, which are shown from the start: a finger on the sitter's upper body lifts it off the
# bench, in the visit it was seated in and at the next start, when it is built from the save.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

holder() {  # the holder of the role-bar child (tag 2) in a dump
  json "$1" '
def find(n, parent):
    if n["node"] == "R_child" and n["tag"] == 2: return parent
    for c in n["children"]:
        r = find(c, n)
        if r: return r
h = find(d["nodes"], None)
print(h["node"] if h else None)'
}
# At strip x -3803 the bench's second seat lies at screen x 592; the child seated there shows
# its upper body around y 367, under the menu of the left table.
seat='tap 60 60
wait 1
dragnode R_child@2 592 549 0.5
wait 1.2
tap 60 60
wait 1'
lift='drag 592 367 850 150 0.6
wait 1.2'
cat > visit.txt <<S
scroll -3803
wait 0.5
$seat
dump seated.json
$lift
dump lifted.json
scroll -3803
wait 0.5
$seat
S
"$TOWN" --headless --data data --enter luxurymall --params '{"nowIndex":3}' --script visit.txt --strict \
  --dump left.json || fail "the first visit"
[ "$(holder seated.json)" = S_long_chair ] || fail "the child sits on the bench: $(holder seated.json)"
[ "$(holder lifted.json)" != S_long_chair ] || fail "a finger on its body lifts it off: $(holder lifted.json)"
[ "$(holder left.json)" = S_long_chair ] || fail "seated again before leaving: $(holder left.json)"
printf 'scroll -3803\nwait 0.5\n%s\n' "$lift" > next.txt
"$TOWN" --headless --data data --enter luxurymall --params '{"nowIndex":3}' --script next.txt --strict \
  --dump next.json || fail "the next visit"
[ "$(holder next.json)" != S_long_chair ] || fail "at the next start it is lifted off: $(holder next.json)"
echo "luxurymall bench under the menus: ok"
