# The home's ground floor answers over what it shows: the hanging lamp over its light and, off,
# over its shade, which hangs where the lit lamp's shade hangs; the foot of the stairs over the
# shadow it casts on the wall beside it; the shut living-room door over the mat below it. What
# is let go comes to rest where a finger finds it again: in front of the dustbin below the
# poster, in front of the television on the first table.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
PARAMS='{"nowIndex":1,"disableNewUserGuide":true}'

sounds() {  # the effects a run started, in order
  json "$1" 'print(" ".join(r["id"] for r in d["sounds"]["records"] if r["op"] == "start" and r["id"].startswith("sfx")))'
}

# The lamp (380, 660) hangs its light over (346 to 426, 575 to 725), below its 80 x 80 box;
# switched off, its shade shows over (346 to 426, 645 to 725).
cat > lamp.txt <<'S'
tap 386 600
wait 0.5
tap 386 700
wait 0.5
S
"$TOWN" --headless --data lamp --enter zvhome --params "$PARAMS" --script lamp.txt --strict --dump lamp.json \
  || fail "the lamp run"
[ "$(sounds lamp.json)" = "sfx26104114 sfx26104119" ] \
  || fail "a tap on the light switches the lamp off, one on its shade on again: $(sounds lamp.json)"

# At strip x -1800 the shadow of the stairs' foot (2133, 330) lies over (205 to 229, 492 to 692)
# left of the stairs' box (from 229): a tap there takes the child's view up to the upper floor.
printf 'scroll -1800\nwait 0.3\ntap 210 600\nwait 4\n' > stairs.txt
"$TOWN" --headless --data stairs --enter zvhome --params "$PARAMS" --script stairs.txt --strict --dump stairs.json \
  || fail "the stairs run"
[ "$(json stairs.json 'print(d["scene"]["params"]["nowIndex"])')" = 2 ] || fail "a tap on the stairs' shadow goes upstairs"

# At strip x -3500 the door (3934, 345) stands over (99 to 769) from y 345 up, its mat below it
# over (309 to 609, 266 to 326) behind the sofa (up to y 310); the left leaf's area (189, 345)
# shuts it, a tap on the mat between the sofa and the door opens it.
printf 'scroll -3500\nwait 0.3\ntap 189 505\nwait 1.5\ntap 460 316\nwait 1.5\n' > door.txt
"$TOWN" --headless --data door --enter zvhome --params "$PARAMS" --script door.txt --strict --dump door.json \
  || fail "the door run"
[ "$(sounds door.json)" = "sfx26116024 sfx26116023" ] || fail "the shut door opens to a tap on its mat: $(sounds door.json)"
key_at() {  # where the key of the first table is (strip point) and its depth
  json "$1" '
def find(n):
    if n["node"] == "D_key": return n
    for c in n["children"]:
        r = find(c)
        if r: return r
k = find(d["nodes"])
print(round(k["world"][0]), round(k["world"][1]), k["z"])'
}
# The key let go over the poster (860, 520) at x 890 falls in front of the dustbin (905, 130),
# not behind it onto the floor's back line (y 197), and is lifted from there onto the floor.
cat > fall.txt <<'S'
scroll 0
wait 0.3
dragnode D_key 890 480 0.5
wait 1.5
dump fall1.json
drag 890 135 600 100 0.5
wait 1.5
dump fall2.json
S
"$TOWN" --headless --data fall --enter zvhome --params "$PARAMS" --script fall.txt --strict || fail "the fall run"
[ "$(key_at fall1.json)" = "890 118 -1180" ] || fail "the key rests in front of the dustbin: $(key_at fall1.json)"
[ "$(key_at fall2.json)" = "600 83 -830" ] || fail "the key is lifted from there: $(key_at fall2.json)"

# The pen let go over the television (715, 225) on the first table stands in front of it.
cat > tv.txt <<'S'
scroll 0
wait 0.3
dragnode D_pen S_tv@3 0.5
wait 1.5
dump tv.json
S
"$TOWN" --headless --data tv --enter zvhome --params "$PARAMS" --script tv.txt --strict || fail "the television run"
json tv.json '
def find(n, name, tag=None):
    if n["node"] == name and tag in (None, n["tag"]): return n
    for c in n["children"]:
        r = find(c, name, tag)
        if r: return r
desk = find(d["nodes"], "S_desk1")
pen, tv = find(desk, "D_pen"), find(desk, "S_tv", 3)
assert pen and pen["z"] > tv["z"] and pen["world"][1] < tv["world"][1], (pen, tv)' \
  || fail "the pen stands on the table in front of the television"
echo "zvhome ground touch: ok"
