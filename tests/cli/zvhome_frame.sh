# The home opens both floors; a prop dragged on the upper floor is where it was dropped next time.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter zvhome --frames 30 --dump up.json
json up.json '
assert d["mainLayer"]["_nowIndex"] == 2, d["mainLayer"]
lst = d["savedLayouts"]["zvhome"]["11"]["2"]
count = lambda l: sum(1 + count(e.get("child", [])) for e in l)
# With the flower bed and its four soils on the balcony.
assert len(lst) == 46 and count(lst) == 203, (len(lst), count(lst))
' || fail "upper floor with its 203 entries"
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":1}' --frames 30 --dump ground.json
json ground.json 'assert d["mainLayer"]["_nowIndex"] == 1, d["mainLayer"]' || fail "ground floor"

printf 'dragnode D_plant_pot3 600 200 0.5\nwait 1\n' > drag.txt
"$TOWN" --headless --data data --enter zvhome --script drag.txt --dump moved.json
"$TOWN" --headless --data data --enter zvhome --frames 10 --dump again.json
json again.json '
def find(n):
    if n["node"] == "D_plant_pot3": yield n
    for c in n["children"]: yield from find(c)
pot = next(find(d["nodes"]))
assert pot["world"][0] > 300, pot["world"]
' || fail "dragged prop kept where it was dropped"
echo "zvhome frame: ok"
