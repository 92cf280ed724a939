# The school's ground floor answers over what it shows: the corridor's ceiling lamp over its
# beams while it is lit (not once they are out), over its body always; an open locker door
# stands at its hinge on the compartment's right side, so what the compartment holds is taken
# out over its middle.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

sounds() {  # the effects a run started, in order
  json "$1" 'print(" ".join(r["id"] for r in d["sounds"]["records"] if r["op"] == "start" and r["id"].startswith("sfx")))'
}

# At strip x -2610 the lamp (3123.6, 920.4) hangs its body over (406 to 622, 680 up) and its
# beams below it down to y 551.
cat > light.txt <<'S'
scroll -2610
wait 0.3
tap 513 600
wait 0.5
tap 513 600
wait 0.5
tap 513 740
wait 0.5
S
"$TOWN" --headless --data light --enter seniorhighschool --script light.txt --strict --dump light.json \
  || fail "the lamp run"
[ "$(sounds light.json)" = "sfx26104114 sfx26104119" ] \
  || fail "lit, a tap on a beam puts the lamp out; out, the beam's place takes none, the body lights it: $(sounds light.json)"

# Locker door 4 opened, the watch of its compartment is carried onto the bench.
cat > locker.txt <<'S'
tapnode S_grid_door@4
wait 0.5
dragnode D_watch@4 S_cabinet3_chair 0.5
wait 1
S
"$TOWN" --headless --data locker --enter seniorhighschool --script locker.txt --strict --dump locker.json \
  || fail "the locker run"
json locker.json '
def find(n, path):
    if n["node"] == "D_watch" and n["tag"] == 4: return path
    for c in n["children"]:
        r = find(c, path + [n["node"]])
        if r: return r
assert find(d["nodes"], [])[-1] == "S_cabinet3_chair", find(d["nodes"], [])' \
  || fail "the watch is taken out of the opened compartment onto the bench"
echo "seniorhighschool light and locker: ok"
