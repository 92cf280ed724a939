# The kids' wardrobe drawer on the upper floor answers over its middle: the tomato plant pot
# stands on the floor in front of the wardrobe's foot, below the drawer. A tap on the drawer's
# middle shuts it and a second opens it; the pot lifted and let go where it stands stays there,
# and in the next run the drawer's middle still shuts it.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

drawer() {  # the drawer sounds in order and where the pot is saved
  json "$1" '
names = {"sfx26113010": "open", "sfx26113011": "shut"}
sounds = " ".join(names[r["id"]] for r in d["sounds"]["records"] if r["op"] == "start" and r["id"] in names)
pot = next(e for e in d["savedLayouts"]["zvhome"]["11"]["2"] if e["node"] == "D_plant_pot" and e["params"].get("tag") == 29)
x, y = pot["params"]["position"]
print(sounds, round(x), round(y))'
}

# At strip x -3300 the open drawer lies over (305 to 503, 235 to 313); the pot (3700, 30)
# over (356 to 444, 30 to 98), its plant up to y 215.
cat > first.txt <<'S'
scroll -3300
wait 0.5
tap 404 274
wait 1
tap 404 274
wait 1
drag 400 60 400 60 0.4
wait 1.5
S
P='{"nowIndex":2,"disableNewUserGuide":true}'
"$TOWN" --headless --data data --enter zvhome --params "$P" --script first.txt --strict --dump first.json || fail "the first run"
[ "$(drawer first.json)" = "shut open 3700 30" ] || fail "the drawer's middle shuts and opens it; the pot stays: $(drawer first.json)"

printf 'scroll -3300\nwait 0.5\ntap 404 274\nwait 1\n' > second.txt
"$TOWN" --headless --data data --enter zvhome --params "$P" --script second.txt --strict --dump second.json || fail "the second run"
[ "$(drawer second.json)" = "shut 3700 30" ] || fail "in the next run the drawer's middle shuts it: $(drawer second.json)"
echo "zvhome wardrobe drawer: ok"
