# The shop side: twenty-five taps on the first candy bottle leave twenty of its candies (ten of
# each sort), the coffee machine pours, the entrance door opens; the next run finds the door open
# and the same candies.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

{
  for i in $(seq 25); do echo "tapnode S_candy_bottle@1"; echo "wait 1"; done
  echo "tapnode S_coffee_machine"
  echo "wait 2"
  echo "tapnode S_door"
  echo "wait 1"
} > shop.txt
"$TOWN" --headless --data data --enter bakery --script shop.txt --strict --dump shop.json \
  || fail "the shop script"
cat > candies.py <<'PY'
def candies(l):
    out = []
    for e in l:
        if e["node"] == "D_food" and e["params"].get("tag") in (87, 88):
            out.append((e["params"]["tag"], tuple(round(v, 1) for v in e["params"]["position"])))
        out += candies(e.get("child", []))
    return sorted(out)
PY
json shop.json '
import sys; sys.path.insert(0, ".")
from candies import candies
assert any(r["id"] == "sfx26104057" and r["op"] == "start" for r in d["sounds"]["records"])
c = candies(d["savedLayouts"]["bakery"]["21"]["1"])
assert len(c) == 20 and sum(t == 87 for t, _ in c) == 10, c
assert d["errors"] == 0 and not [l for l in d["log"] if l.startswith("[ERROR]")]
' || fail "twenty candies, the coffee sound"

"$TOWN" --headless --data data --enter bakery --frames 10 --dump again.json
python3 - shop.json again.json <<'PY' || fail "the next run finds the door open and the candies"
import json, sys
sys.path.insert(0, ".")
from candies import candies
a = json.load(open(sys.argv[1]))["savedLayouts"]["bakery"]["21"]["1"]
b = json.load(open(sys.argv[2]))["savedLayouts"]["bakery"]["21"]["1"]
door = next(e for e in b if e["node"] == "S_door")
assert door["params"]["isOpen"] is True, door
assert candies(a) == candies(b)
PY
echo "bakery counter: ok"
