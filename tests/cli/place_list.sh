# `--list` names every place with its floors and hub title, and every place and floor it names
# enters; a scene name that is not one is refused with the nearest place and a pointer to --list.
# The places are entered in three parts that run side by side: this check the first
# (PLACE_PART=0), place_list_2.sh and place_list_3.sh the others.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
part="${PLACE_PART:-0}"

"$TOWN" --list > list.txt
# One script that enters each place and floor in turn and dumps it there.
python3 - list.txt "$part" > enter.txt <<'PY' || { cat list.txt >&2; fail "--list table"; }
import json, re, sys
lines = open(sys.argv[1]).read().splitlines()
assert re.split(r"\s{2,}", lines[0]) == ["SCENE", "FLOORS", "HUB TITLE"], lines[0]
places = []
for line in lines[1:]:
    if line.startswith("Enter a place with:"): break
    scene, floors, title = re.split(r"\s{2,}", line)
    floors = [int(f) for f in floors.split()]
    assert floors == list(range(1, len(floors) + 1)), line
    assert title, line
    places.append((scene, floors, title))
assert lines[-1].startswith("Enter a place with:"), lines[-1]
names = {p[0] for p in places}
for want in ["zvhome", "Nursery", "luxurymall", "hospital", "diyhouse", "townmap", "street"]:
    assert want in names, want
assert len(places) >= 25, len(places)
assert dict((p[0], p[2]) for p in places)["luxurymall"] == "Mall"
assert dict((p[0], len(p[1])) for p in places)["hospital"] == 2
runs = [(scene, f) for scene, floors, _ in places for f in floors]
for i, (scene, f) in enumerate(runs):
    if i % 3 == int(sys.argv[2]):
        print(f"enter {scene} {json.dumps({'nowIndex': f})}")
        print("wait 0.1")
        print(f"dump at-{scene}-{f}.json")
PY
set +e
"$TOWN" --headless --data data --script enter.txt 2> enter.err; rc=$?
set -e
[ $rc -eq 0 ] || { tail -20 enter.err >&2; fail "entering every place and floor --list names"; }
if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" enter.err; then
  head -40 enter.err >&2
  fail "sanitizer report while entering the places"
fi
python3 - enter.txt <<'PY' || fail "each place and floor --list names is the one entered"
import json, sys
for line in open(sys.argv[1]):
    if not line.startswith("dump "): continue
    f = line.split()[1]
    d = json.load(open(f))
    scene, floor = f[len("at-"):-len(".json")].rsplit("-", 1)
    got = d["scene"]["name"]
    # The house comes in under the first DIY room's scene name, flagged as the house.
    if scene == "diyhouse":
        assert got == "diyroom" and d["scene"]["params"].get("isDiyhouse"), (f, got)
    else:
        assert got == scene, (f, got)
    if d["mainLayer"] is not None:
        assert d["mainLayer"]["_nowIndex"] == int(floor), (f, d["mainLayer"]["_nowIndex"])
    assert d["errors"] == 0, (f, d["errors"])
PY

[ "$part" = 0 ] || { echo "place list (part $((part + 1)) of 3): ok"; exit 0; }

# A name that is not a scene: exit 1, the nearest place named, --list pointed to.
for pair in "home zvhome" "nursery Nursery" "mall luxurymall" "mushroom diymushroom" "hospitl hospital"; do
  read -r given want <<< "$pair"
  set +e
  "$TOWN" --headless --data data2 --enter "$given" --frames 1 > /dev/null 2> unknown.err; rc=$?
  set -e
  [ $rc -eq 1 ] || fail "--enter $given must exit 1, got $rc"
  grep -qF "unknown scene '$given'; did you mean '$want'? (town --list names every place and floor)" unknown.err \
    || { cat unknown.err >&2; fail "the error for '$given' names '$want' and --list"; }
done
echo "place list: ok"
