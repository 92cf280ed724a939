# The dentistry played and found again: the instrument table's compartment door slid open, a
# lifting chair raised and a character seated in the dental chair; the next run finds them so.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'S'
tapnode S_toothdoor
wait 1
tapnode S_chairdown
wait 1
dragnode R_child S_chair 0.5
wait 1
S
"$TOWN" --headless --data data --enter hospital --params '{"nowIndex":2}' --script play.txt --dump play.json
"$TOWN" --headless --data data --enter hospital --params '{"nowIndex":2}' --frames 30 --dump again.json
json again.json '
lst = d["savedLayouts"]["hospital"]["10"]["2"]
def find(l, name):
    for e in l:
        if e["node"] == name: yield e
        yield from find(e.get("child", []), name)
assert next(find(lst, "S_toothdoor"))["params"]["status"] == 2
assert next(find(lst, "S_updownchair"))["params"]["isUp"] is True
chair = next(e for e in find(lst, "S_chair") if e["params"].get("tag") == 4)
assert any(c["node"] == "R_child" for c in chair.get("child", [])), "nobody in the dental chair"
assert d["errors"] == 0
' || fail "dentistry states kept across runs"
"$TOWN" --check-layouts > all-check.txt || true
awk '/^market_/ {h = ($1 == "market_hospital:")} h' all-check.txt > check.txt
for cls in S_chair S_chairdown S_updownchair S_mechanics S_pole S_toothdoor S_checkcabinet S_checklamp \
           S_carton S_closet S_closet_door S_cabinet_ct S_cabinet3door S_toothcabinet; do
  if grep -q "unknown class $cls\$" check.txt; then fail "$cls unknown to the layouts"; fi
done
echo "hospital dentistry: ok"
