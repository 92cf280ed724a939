# The bathroom washstand as a finger finds it: a tap on its tap's middle, just above the
# drawer, starts the water; a tap on the drawer's front opens the drawer and a second tap on
# its lowered front shuts it.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

started() { json "$1" 'print(" ".join(r["id"] for r in d["sounds"]["records"] if r["op"] == "start"))'; }

printf 'wait 0.5\ntap 490 395\nwait 1\n' > tap.txt
"$TOWN" --headless --data data --enter Nursery --script tap.txt --strict --dump tap.json || fail "the tap script"
started tap.json | grep -q sfx26108005 || fail "a tap on the washstand's tap starts the water"
started tap.json | grep -q sfx26113010 && fail "the tap opened the drawer under it"

printf 'wait 0.5\ntap 500 312\nwait 1\n' > open.txt
"$TOWN" --headless --data data2 --enter Nursery --script open.txt --strict --dump open.json || fail "the drawer script"
started open.json | grep -q sfx26113010 || fail "a tap on the drawer's front opens it"
json open.json '
def walk(n):
    yield n
    for c in n["children"]:
        yield from walk(c)
drawer = next(n for n in walk(d["nodes"]) if n["node"] == "S_drawer" and n["tag"] == 2)
assert abs(drawer["position"][1] - 0.4) < 0.01, drawer["position"]
' || fail "the open drawer stands 26 below its closed place"
printf 'wait 0.5\ntap 500 312\nwait 1\ntap 500 290\nwait 1\n' > shut.txt
"$TOWN" --headless --data data3 --enter Nursery --script shut.txt --strict --dump shut.json || fail "the shutting script"
started shut.json | grep -q sfx26113011 || fail "a tap on the open drawer's front shuts it"
echo "nursery washstand: ok"
