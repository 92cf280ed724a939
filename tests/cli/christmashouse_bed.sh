# A sleeper sleeps at the next visit: a character from the role bar dropped on the bed lies down
# asleep under the quilt, and after a restart it still lies there asleep (lying state 3, turned
# -90 degrees, eyes shut). A second run on the same data folder finds it lying at the start; the
# character it drops then is refused by the full bed and the sleeper stays.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

sleepers='
def walk(n):
    yield n
    for c in n["children"]: yield from walk(c)
bed = next(n for n in walk(d["nodes"]) if n["node"] == "S_bed")
roles = [c for c in bed["children"] if c["type"] == "RoleNode"]
def lying(r):
    return r["status"] == 3 and r["rotation"] == -90 and r["asleep"] and r["face"] == "close" and r["z"] == 49
top = d["savedLayouts"]["christmashouse"]["32"]["1"]
saved = [c for e in top if e["node"] == "S_bed" for c in e.get("child", []) if c["node"].startswith("R_")]
pose = [(r["node"], r["status"], r["rotation"], r["face"], r["z"]) for r in roles]
'
printf 'scroll -1700\nwait 0.5\ntap 60 60\nwait 1.2\ndump bar.json\n' > bar.txt
for run in 1 2; do
  "$TOWN" --headless --data data --enter christmashouse --frames 30 --dump start.json
  json start.json "$sleepers
assert len(roles) == $run - 1 and all(lying(r) for r in roles), pose
" || fail "run $run: the bed holds $((run - 1)) character(s), lying asleep, at the start"
  # The first character of the role bar, whoever the bar holds.
  "$TOWN" --headless --data data --enter christmashouse --script bar.txt
  sel=$(json bar.json '
def walk(n, inbar=False):
    yield n, inbar
    for c in n["children"]: yield from walk(c, inbar or n["node"] == "RoleBar")
r = next(n for n, b in walk(d["nodes"]) if b and n["type"] == "RoleNode" and n["visible"])
print(r["node"] + "@" + str(r["tag"]))')
  [ -n "$sel" ] || fail "no character in the role bar"
  printf 'scroll -1700\nwait 0.5\ntap 60 60\nwait 1.2\ndragnode %s S_bed 0.6\nwait 1.5\ndump put.json\n' "$sel" > put.txt
  "$TOWN" --headless --data data --enter christmashouse --script put.txt
  json put.json "$sleepers
assert len(roles) == 1 and lying(roles[0]), pose
assert len(saved) == 1, saved
" || fail "run $run: one character lies asleep in the bed after the drop"
  "$TOWN" --headless --data data --enter christmashouse --frames 30 --dump again.json
  json again.json "$sleepers
assert len(roles) == 1 and lying(roles[0]), pose
assert len(saved) == 1 and d['errors'] == 0, saved
" || fail "run $run: after a restart the sleeper still lies asleep in the bed"
done
echo "christmashouse bed: ok"
