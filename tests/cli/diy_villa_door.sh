# The villa's room door sets what is let go over it down beside it, never behind it: a character
# from the role bar let go over the shut door's right half stands right of the door, clear of
# it, and is lifted again over its middle; in the next run the same character, let go over the
# door again, stands there again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

child() {  # where the character stands on floor 1 (strip x, y) and how many there are
  json "$1" '
l = d["savedLayouts"]["diyvilla"]["59"]["1"]
kids = [e for e in l if e["node"] == "R_child"]
print(len(kids), " ".join(f"{round(v)}" for v in kids[0]["params"]["position"]) if kids else "-")'
}

# At strip x -4650 the shut door (5148.7, 214.8) lies over (409 to 589, 215 to 615); the child
# let go over its right half lands at the floor's back edge (y 290), right of the door: over
# (589 to 679, 290 to 460), its middle at (634, 375).
P='{"nowIndex":1,"nowBgPoint":[-4650,0]}'
cat > first.txt <<'S'
wait 0.8
tap 60 60
wait 1.2
dragnode R_child 540 450 0.6
wait 2
dump beside.json
drag 634 375 250 375 0.6
wait 2
S
"$TOWN" --headless --data data --enter diyvilla --params "$P" --script first.txt --strict --dump first.json || fail "the first run"
[ "$(child beside.json)" = "1 5284 290" ] || fail "the character let go over the door stands right of it: $(child beside.json)"
[ "$(child first.json)" = "1 4900 290" ] || fail "the character beside the door is lifted over its middle: $(child first.json)"

printf 'wait 0.8\ndrag 250 375 540 450 0.6\nwait 2\n' > second.txt
"$TOWN" --headless --data data --enter diyvilla --params "$P" --script second.txt --strict --dump second.json || fail "the second run"
[ "$(child second.json)" = "1 5284 290" ] || fail "let go over the door again, it stands right of it again: $(child second.json)"
echo "diy villa door: ok"
