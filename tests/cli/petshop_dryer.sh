# The pet dryer stands clear of the grooming cabinet, so it answers anywhere on its body: its
# door opens on a tap on its middle, the dirty dog let go inside stays there, and a tap on the
# body's left part (where the cabinet once stood in front) shuts the dryer, which starts with
# the dog inside. In the next run the dog is found inside, a tap on the body's left part opens
# the dryer, and the dog is lifted out over its middle and let go on the floor. The scissors let
# go over the wash stand's front, below its top, are set on its top.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

state() {  # the dryer's saved door state and what it holds, and the door sounds in order
  json "$1" '
names = {"sfx26109032": "open", "sfx26109033": "shut", "sfx26116009": "running"}
sounds = " ".join(names[r["id"]] for r in d["sounds"]["records"] if r["op"] == "start" and r["id"] in names)
dryer = next(e for e in d["savedLayouts"]["petshop"]["23"]["1"] if e["node"] == "S_dryer")
held = ",".join(c["node"] for c in dryer.get("child", []))
print(dryer["params"]["openTag"], held or "-", sounds)'
}

# At strip x -4300 the dryer's body lies over (424 to 639, 286 to 476), its shut door over
# (478 to 588, 301 to 411); the dirty dog stands at (570, 78).
cat > first.txt <<'S'
wait 0.5
scroll -4300
wait 1
tap 532 356
wait 1
drag 570 108 534 346 0.5
wait 1.5
tap 440 380
wait 1
S
"$TOWN" --headless --data data --enter Petshop --script first.txt --strict --dump first.json || fail "the first dryer run"
[ "$(state first.json)" = "2 D_dog open shut running" ] \
  || fail "the door opens on its middle, the dog stays inside, the body's left part shuts it: $(state first.json)"

cat > second.txt <<'S'
wait 0.5
scroll -4300
wait 1
tap 440 380
wait 1
drag 531 320 300 100 0.5
wait 1.5
S
"$TOWN" --headless --data data --enter Petshop --script second.txt --strict --dump second.json || fail "the second dryer run"
[ "$(state second.json)" = "1 - running open" ] \
  || fail "found shut with the dog inside, the body's left part opens it and the dog is lifted out: $(state second.json)"
json second.json '
l = d["savedLayouts"]["petshop"]["23"]["1"]
dogs = [e for e in l if e["node"] == "D_dog" and e["params"].get("tag") == 2]
assert len(dogs) == 1, dogs
assert d["errors"] == 0
' || fail "the dog lifted out of the dryer stands on the floor"
cat > stand.txt <<'S'
scroll -4100
wait 1
drag 538 242 510 160 0.4
wait 1.5
S
"$TOWN" --headless --data data-stand --enter Petshop --script stand.txt --strict --dump stand.json
json stand.json '
lst = d["savedLayouts"]["petshop"]["23"]["1"]
stand = next(e for e in lst if e["node"] == "S_washstand")
sc = next(c for c in stand.get("child", []) if c["node"] == "D_scissiors")
assert sc["params"]["position"] != [151.5, 110.4], sc["params"]
assert 80 <= sc["params"]["position"][1] <= 135, sc["params"]
assert d["errors"] == 0
' || fail "the scissors let go over the wash stand's front are set on its top"
echo "petshop dryer: ok"
