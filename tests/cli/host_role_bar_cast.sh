# No character twice in the town: the role bar of a first run holds characters that no place's
# table puts anywhere, so characters taken from it into the home stand beside the home's own
# family, each of them once; the next run finds them so.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
PARAMS='{"nowIndex":1,"disableNewUserGuide":true}'

cat > play.txt <<'S'
wait 0.5
tap 60 60
wait 1
dump bar.json
dragnode R_child 300 250 0.6
wait 1.5
dragnode R_adult 420 250 0.6
wait 1.5
dragnode R_baby@2 800 300 0.6
wait 1.5
S
"$TOWN" --headless --data data --enter zvhome --params "$PARAMS" --script play.txt --dump play.json 2> play.err ||
  { tail play.err >&2; fail "the play ended badly"; }
"$TOWN" --headless --data data --enter zvhome --params "$PARAMS" --frames 10 --dump next.json 2> next.err ||
  { tail next.err >&2; fail "the second run ended badly"; }

python3 - "$ROOT" <<'EOF' || fail "the role bar starts with characters no place's table holds"
import glob, json, sys
def look(e):
    p = e.get("params") or {}
    return (e["node"], int(p.get("tag", 1)))
def roles(l):
    for e in l:
        if isinstance(e, dict) and str(e.get("node", "")).startswith("R_"):
            yield e
        if isinstance(e, dict):
            yield from roles(e.get("child", []))
placed = set()
for f in glob.glob(sys.argv[1] + "/markets/*/app/*/Config*.json"):
    t = json.load(open(f))
    if isinstance(t, list):
        placed |= {look(e) for e in roles(t)}
assert ("R_zv", 1) in placed, "the home's tables place dd"
d = json.load(open("bar.json"))
def find(n, inbar):
    inbar = inbar or n["node"] == "RoleScrollview"
    if inbar and n["node"].startswith("R_"):
        yield (n["node"], int(n.get("tag") or 1))
    for c in n["children"]:
        yield from find(c, inbar)
bar = list(find(d["nodes"], False))
assert len(bar) >= 3, bar
both = placed & set(bar)
assert not both, ("in the bar and in a table", both)
EOF

for run in play next; do
  json "$run.json" "
lst = d['savedLayouts']['zvhome']['11']['1']
def roles(l):
    for e in l:
        if e['node'].startswith('R_'):
            yield (e['node'], e['params'].get('tag', 1))
        yield from roles(e.get('child', []))
home = list(roles(lst))
assert len(home) == len(set(home)), home
assert {('R_child', 2), ('R_adult', 2), ('R_baby', 2)} <= set(home), home
assert not d['errors'], d['errors']
" || fail "each character is in the home once ($run)"
done
echo "host role bar cast: ok"
