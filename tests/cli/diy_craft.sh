# The second DIY room's craft pop-up: the design button, the bar's first piece (the carpet) onto
# the garden floor, the button again and a tap on the carpet open its craft; the back key then
# closes the craft with its close recorded, a second one leaves, and the next run finds the
# carpet in the saved layout.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > craft.txt <<'S'
wait 0.5
tap 964 618
wait 0.5
drag 60 65 200 180 0.6
wait 0.5
tap 964 618
wait 0.5
tapnode S_diycarpet
wait 1
dump open.json
back
wait 1
dump closed.json
back
wait 0.5
S
"$TOWN" --headless --data data --enter diyroom02 --script craft.txt --strict --dump left.json 2> craft.err \
  || { tail -20 craft.err >&2; fail "the craft script ended with an error"; }
json open.json '
assert d["mainLayer"]["_popup"] == "DiyPopup", d["mainLayer"]
opened = [e for e in d["analytics"] if e["name"] == "recordzvtwhm009"]
assert [e["args"] for e in opened] == [["s_diycarpet"]], opened
' || fail "the carpet opens its craft"
json closed.json '
assert d["scene"]["name"] == "diyroom02" and d["mainLayer"]["_popup"] is None, (d["scene"], d["mainLayer"])
names = [e["name"] for e in d["analytics"]]
assert names.count("recordzvtwhm009End") == 1, names
' || fail "the back key closes the craft pop-up first"
json left.json '
assert d["scene"]["name"] != "diyroom02", d["scene"]
assert d["errors"] == 0, d["errors"]
assert not [l for l in d["log"] if l.startswith("[ERROR]")]
names = [e["name"] for e in d["analytics"]]
assert names.count("recordzvtwhm009End") == 1, names
assert "recordzvtwhm008" not in names, names
' || fail "the back key leaves with the close recorded"

"$TOWN" --headless --data data --enter diyroom02 --frames 10 --dump again.json
json again.json '
lst = d["savedLayouts"]["diyroom02"]["31"]["1"]
made = [e for e in lst if e["node"] == "S_diycarpet"]
assert len(made) == 1, made
assert made[0]["params"]["isDiyroom"] is True
assert "diyInfo" not in made[0]["params"], made[0]
def find(n, name):
    if n["node"] == name: yield n
    for c in n["children"]: yield from find(c, name)
assert sum(1 for _ in find(d["nodes"], "S_diycarpet")) == 1
' || fail "the carpet is there in the next run"
echo "diy craft: ok"
