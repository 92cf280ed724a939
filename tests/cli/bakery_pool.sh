# The baby of the baby chair is put into the first wheelchair and the toy on the toy cabinet's
# shelf into the ball pool; the next run finds the baby seated in holder 30 and that toy lying in
# the pool's depth band.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'wait 0.5\ndragnode R_baby D_wheelchair@1 0.6\nwait 1\ndragnode D_toy@5 S_oceanUnder 0.6\nwait 1.5\n' > play.txt
"$TOWN" --headless --data data --enter bakery --script play.txt --dump play.json
json play.json 'assert d["errors"] == 0' || fail "errors while playing"
"$TOWN" --headless --data data --enter bakery --frames 10 --dump again.json
json again.json '
top = d["savedLayouts"]["bakery"]["21"]["1"]
chairs = [e for e in top if e["node"] == "D_wheelchair" and e["params"]["tblIndex"] == 30]
babies = [c for c in chairs[0].get("child", []) if c["node"] == "R_baby"]
assert len(babies) == 1 and babies[0]["parentId"] == 30 and babies[0]["params"]["status"] == 2, babies
def seated(n):
    if n["node"] == "D_wheelchair" and any(c["node"] == "R_baby" and c["status"] == 2 for c in n["children"]): return True
    return any(seated(c) for c in n["children"])
assert seated(d["nodes"]), "the baby sits in the wheelchair"
toys = [e["params"]["position"] for e in top if e["node"] == "D_toy" and e["params"]["tag"] == 5]
# The pool stands at x 1030 (its bottom centre), 374 units wide; its band is y 30 to 80 of its own.
assert any(abs(p[0] - 1030) < 187 and -18 + 30 * 0.85 - 1 <= p[1] <= -18 + 80 * 0.85 + 1 for p in toys), toys
assert d["errors"] == 0
' || fail "the wheelchair's baby and the pool's toy are found again"
echo "bakery pool: ok"
