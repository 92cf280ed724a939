# The front of the bakery as a finger finds it: the counter's sliding door opens on a tap where
# it shows, left of the baker's standee, and shuts again on a tap on its open place; the standee
# still swings when tapped on its board. The door left open is found open in the next run.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

door_status() {
  json "$1" '
floor = d["savedLayouts"]["bakery"]["21"]["1"]
counter = next(e for e in floor if e["node"] == "S_cargocounter")
door = next(e for e in counter["child"] if e["node"] == "S_cargocounter_door")
print(door["params"].get("status", 2))'
}
started() { json "$1" 'print(" ".join(r["id"] for r in d["sounds"]["records"] if r["op"] == "start"))'; }

printf 'wait 0.5\ntap 870 320\nwait 1\ntap 990 150\nwait 1\n' > open.txt
"$TOWN" --headless --data data --enter bakery --script open.txt --strict --dump open.json || fail "the opening script"
[ "$(door_status open.json)" = 1 ] || fail "a tap on the closed door opens it"
started open.json | grep -q sfx26106002 || fail "a tap on the standee's board swings it"

printf 'wait 0.5\ntap 895 320\nwait 1\n' > shut.txt
"$TOWN" --headless --data data --enter bakery --script shut.txt --strict --dump shut.json || fail "the shutting script"
started shut.json | grep -q sfx26103036 || fail "the open door, found open, shuts on a tap"
[ "$(door_status shut.json)" = 2 ] || fail "the door is saved shut"
echo "bakery front: ok"
