# A staying monkey keeps to its place and floor, where the same monkey without it goes through
# the back button and the hub into other places.
source "$(dirname "$0")/lib.sh"
export TOWN_FIXTURES=1
cd "$WORK"
for mode in roam stay; do
  "$TOWN" --headless --data "data-$mode" --seed 3 --enter fixture --monkey 600 \
    $([ $mode = stay ] && echo --monkey-stay) --strict --dump "$mode.json" 2> "$mode.err" ||
    { tail -5 "$mode.err" >&2; fail "$mode monkey"; }
done
json roam.json 'assert d["scene"]["name"] != "fixture", d["scene"]' || fail "the roaming monkey stayed (pick another seed)"
json stay.json '
assert d["scene"]["name"] == "fixture", d["scene"]
assert d["mainLayer"]["_nowIndex"] == 1, d["mainLayer"]
assert d["errors"] == 0
' || fail "the staying monkey left its place or floor"
echo ok
