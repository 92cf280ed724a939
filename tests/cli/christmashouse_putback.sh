# Props lifted and let go where they lay stay with their holders: the cakes and sweets on the
# living room's plates, on the standing shelf's plate and in its lunch box, and the stockings on
# the fireplace hooks. Nothing is lost or doubled, and the next visit builds the same.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter christmashouse --frames 10 --dump table.json
{
  # Each group is scrolled to the middle of the screen first, so no drag nears an edge.
  echo "wait 1"
  echo "scroll -550"
  putback_steps D_food@238 1
  putback_steps D_food@237 1
  echo "scroll -1100"
  putback_steps D_normal@96 2
  putback_steps D_food@178 1
  echo "scroll -2430"
  putback_steps D_food@238 2
  putback_steps D_food@180 1
  putback_steps D_food@179 2
} > back.txt
"$TOWN" --headless --data data --enter christmashouse --script back.txt --strict --dump back.json \
  || fail "the put-back script"
"$TOWN" --headless --data data --enter christmashouse --frames 10 --dump again.json

python3 - table.json back.json again.json <<'PY' || fail "props put back stay with their holders"
import json, sys
from collections import Counter
table, back, again = (json.load(open(f)) for f in sys.argv[1:4])
lst = lambda d: d["savedLayouts"]["christmashouse"]["32"]["1"]
def entries(l, parent="Strip"):
    for e in l:
        yield e, parent
        yield from entries(e.get("child", []), e["node"])
def held(d):
    return Counter((e["node"], e["params"].get("tag"), p) for e, p in entries(lst(d)) if e["node"].startswith("D_"))
assert held(back) == held(table), (held(table) - held(back), held(back) - held(table))
assert held(again) == held(table)
assert held(back)[("D_normal", 96, "S_fireplace_empty")] == 2
for d in (back, again):
    assert d["errors"] == 0 and not [x for x in d["log"] if x.startswith("[ERROR]")]
PY
echo "christmas house putback: ok"
