# The long cabinet's lid, tapped open, lies open over the cabinet's whole width: a tap on its
# middle shuts it, a tap on the shut lid opens it again, and the lid left open is found open
# in the next run, where a tap on its middle shuts it.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

lid() {
  json "$1" '
def walk(n):
    yield n
    for c in n.get("children", []): yield from walk(c)
lid = next(n for n in walk(d["nodes"]) if n["node"] == "S_cabinet_long_door")
floor = d["savedLayouts"]["bakery"]["21"]["1"]
desk = next(e for e in floor if e["node"] == "S_desk_long")
cab = next(e for e in desk["child"] if e["node"] == "S_cabinet_long")
saved = next(e for e in cab["child"] if e["node"] == "S_cabinet_long_door")["params"].get("status", 2)
print(lid["status"], saved)'
}
started() { json "$1" 'print(" ".join(r["id"] for r in d["sounds"]["records"] if r["op"] == "start" and r["id"] in ("sfx26115008", "sfx26115007")))'; }

# The view of the lid once `tapnode` has brought it in (strip x -1478.11): the open lid lies
# over y 259 to 319, its middle at (512, 289); the shut one over y 217 to 237.
cat > first.txt <<'S'
tapnode S_cabinet_long_door
wait 1
tap 512 289
wait 1
tap 512 227
wait 1
S
"$TOWN" --headless --data data --enter bakery --script first.txt --strict --dump first.json || fail "the first run"
[ "$(started first.json)" = "sfx26115008 sfx26115007 sfx26115008" ] \
  || fail "the opened lid shuts on a tap on its middle and opens again: $(started first.json)"
[ "$(lid first.json)" = "1 1" ] || fail "the lid is open and saved open: $(lid first.json)"

printf 'wait 0.5\nscroll -1478.11\nwait 0.5\ntap 512 289\nwait 1\n' > second.txt
"$TOWN" --headless --data data --enter bakery --script second.txt --strict --dump second.json || fail "the second run"
[ "$(started second.json)" = "sfx26115007" ] || fail "the lid found open shuts on a tap on its middle: $(started second.json)"
[ "$(lid second.json)" = "2 2" ] || fail "the lid is shut and saved shut: $(lid second.json)"
echo "bakery lid: ok"
