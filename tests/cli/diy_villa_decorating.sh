# Decorating in the villa. While the item bar is open (the design button tapped), a character
# dropped on the floor-1 stairs or on the floor-2 stairwell door is refused, although the bar
# stands aside during the drag: it stays on its floor and the villa stays there. With decorating
# open, a call button ignores a tap, a tap on a door leaf opens both leaves and a tap on the
# cabin opens the floor choice. Each part runs twice on its own data folder.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# The first character of the role bar, whoever the bar holds: "CLASS@TAG".
bar_character() {  # data params
  printf 'wait 0.8\ntap 60 60\nwait 1.2\ndump bar.json\n' > bar.txt
  "$TOWN" --headless --data "$1" --enter diyvilla --params "$2" --script bar.txt
  json bar.json '
def walk(n, inbar=False):
    yield n, inbar
    for c in n["children"]: yield from walk(c, inbar or n["node"] == "RoleBar")
r = next(n for n, b in walk(d["nodes"]) if b and n["type"] == "RoleNode" and n["visible"])
print(r["node"] + "@" + str(r["tag"]))'
}
roles='
def roles(l):
    return sum((e["node"].startswith("R_")) + roles(e.get("child", [])) for e in l)
sl = d["savedLayouts"]["diyvilla"]["59"]
'
# A character from the bar is set down on the floor, the bar shut, decorating opened (the item
# bar stands at the bottom), and the character dragged onto the stairs.
refused() {  # name floor bgPoint target-selector-or-point other-floor
  local name="$1" floor="$2" params="{\"nowIndex\":$2,\"nowBgPoint\":[$3,0]}" to="$4" other="$5" run sel
  for run in 1 2; do
    sel=$(bar_character "$name" "$params")
    [ -n "$sel" ] || fail "$name: no character in the role bar"
    printf 'wait 0.8\ntap 60 60\nwait 1.2\ndragnode %s 250 250 0.6\nwait 1\ntap 60 60\nwait 1\ntap 964 618\nwait 1\ndump open.json\ndragnode %s %s 0.6\nwait 6\ndump after.json\n' \
      "$sel" "$sel" "$to" > "$name.txt"
    "$TOWN" --headless --data "$name" --enter diyvilla --params "$params" --script "$name.txt"
    json open.json '
def walk(n):
    yield n
    for c in n["children"]: yield from walk(c)
bar = next(n for n in walk(d["nodes"]) if n["node"] == "DiyContentBar")
assert bar["visible"] and bar["world"][1] == 0, bar["world"]
' || fail "$name run $run: decorating is open with the item bar on screen"
    json after.json "$roles
assert d['mainLayer']['_nowIndex'] == $floor, d['mainLayer']
assert roles(sl['$floor']) == $run and roles(sl['$other']) == 0, (roles(sl['$floor']), roles(sl['$other']))
assert d['errors'] == 0
" || fail "$name run $run: the drop is refused while decorating and the character stays on floor $floor"
  done
}
refused stairs 1 -3200 S_stairs 2
refused stairwell 2 -3200 "382 60" 1

cat > lift.txt <<'SCRIPT'
wait 0.8
tap 964 618
wait 1
tapnode S_elevator_button@2
wait 0.5
dump button.json
tapnode S_elevator_door
wait 1
dump leaves.json
tap 466 740
wait 1
dump cabin.json
back
wait 1
SCRIPT
lift='
def walk(n):
    yield n
    for c in n["children"]: yield from walk(c)
leaves = [n["status"] for n in walk(d["nodes"]) if n["node"] == "S_elevator_door"]
started = [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"]
'
for run in 1 2; do
  "$TOWN" --headless --data lift --enter diyvilla --params '{"nowIndex":2,"nowBgPoint":[-3100,0]}' --script lift.txt
  json button.json "$lift
assert 'sfx26111010' not in started and d['mainLayer']['_popup'] is None, started
assert leaves == [2, 2], leaves
" || fail "lift run $run: a call button ignores a tap while decorating"
  json leaves.json "$lift
assert leaves == [1, 1] and started.count('sfx26104007') == 2, (leaves, started)
" || fail "lift run $run: a tap on a leaf opens both leaves while decorating"
  json cabin.json "$lift
assert d['mainLayer']['_popup'] == 'PopupElevator' and 'sfx26104019' in started, d['mainLayer']
" || fail "lift run $run: a tap on the cabin opens the floor choice while decorating"
done
echo "diy villa decorating: ok"
