# A refresh builds each thing of the bare table once, also what a kept character holds: a prop
# taken into a character's hand stays in the hand and is not built again where the table puts
# it. Cases over several places (the home's handbag from the wall shelf, a supermarket drink
# from a basket into a role-bar character's hand), each checked over two runs on one data
# folder; then random plays with refreshes, each refresh counted against the table.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# Counts of a saved list by item (class@tag), the props that characters hold apart.
cat > count.py <<'EOF'
import json, sys
PROP_DEFAULT_TAG = {"pizza": 60}
def item(e):
    p = e.get("params") or {}
    tag = p.get("tag")
    if not isinstance(tag, (int, float)):
        tag = PROP_DEFAULT_TAG.get(e["node"][2:], 1) if e["node"].startswith("D_") else 1
    return "%s@%d" % (e["node"], int(tag))
def counts(lst):
    out, held = {}, {}
    def walk(l, inrole):
        for e in l:
            n = e.get("node", "")
            role = n.startswith("R_")
            if not role and n != "PartNode":
                d = held if inrole else out
                d[item(e)] = d.get(item(e), 0) + 1
            walk(e.get("child", []), inrole or role)
    walk(lst, False)
    return out, held
def table(path):
    return counts(json.load(open(path)))[0]
def saved(dump, scene, sid, floor):
    return counts(json.load(open(dump))["savedLayouts"][scene][sid][str(floor)])
EOF
count() { python3 -c "import sys; sys.path.insert(0, '.'); from count import *; $1"; }

cat > refresh.txt <<'S'
wait 0.5
dump before.json
tap 964 708
wait 2.5
S

# name | scene | params | sid | floor | table | steps before the refresh | item | expected count
cases=(
  "home|zvhome|{\"nowIndex\":1,\"disableNewUserGuide\":true}|11|1|markets/market_zvhome/app/zvhome/Config1.json|dragnode D_handbag R_zv 0.6|D_handbag@1|1"
  "shop|supermarket|{}|3|1|markets/market_supermarket/app/supermarket/Config.json|tap 60 60;wait 1;dragnode R_adult 300 250 0.6;wait 1.5;tap 60 60;wait 1;dragnode D_drinks@72#6 R_adult 0.6|D_drinks@*|81"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name scene params sid floor tbl steps item want <<< "$c"
  { echo "wait 0.5"; tr ';' '\n' <<< "$steps"; echo "wait 1.5"; cat refresh.txt; } > "$name.txt"
  "$TOWN" --headless --data "data-$name" --enter "$scene" --params "$params" --script "$name.txt" \
    --dump "$name-1.json" 2> "$name-1.err" || { tail "$name-1.err" >&2; fail "$name: the run ended badly"; }
  "$TOWN" --headless --data "data-$name" --enter "$scene" --params "$params" --frames 10 \
    --dump "$name-2.json" 2> "$name-2.err" || { tail "$name-2.err" >&2; fail "$name: the second run ended badly"; }
  for run in 1 2; do
    count "
import fnmatch
t = table('$ROOT/$tbl')
out, held = saved('$name-$run.json', '$scene', '$sid', $floor)
n = lambda d: sum(v for k, v in d.items() if fnmatch.fnmatch(k, '$item'))
assert n(held) >= 1, ('nothing held', held)
assert n(out) + n(held) == $want, (n(out), n(held), $want)
# Every other item of the table is built once.
for k, v in t.items():
    assert out.get(k, 0) + held.get(k, 0) == v or fnmatch.fnmatch(k, '$item'), (k, v, out.get(k), held.get(k))
d = json.load(open('$name-$run.json'))
assert not d['errors'], d['errors']
" || fail "$name: after the refresh (run $run) the table's things are there once"
  done
done

# Random plays with refreshes: each round plays on from what the round before left, then the
# refresh; after it every item of the table is there at least as often as the table has it and
# no more often than the table or the place before the refresh had it.
monkey_rounds() {
  local name="$1" scene="$2" params="$3" sid="$4" floor="$5" tbl="$6" events="$7" seed
  for seed in 1 2; do
    set +e
    "$TOWN" --headless --data "data-m$name" --seed "$seed" --enter "$scene" --params "$params" \
      --monkey "$events" --monkey-stay --strict --dump "m$name-$seed.json" 2> "m$name-$seed.err"
    local rc=$?
    "$TOWN" --headless --data "data-m$name" --enter "$scene" --params "$params" --script refresh.txt \
      --strict --dump "m$name-$seed-r.json" 2>> "m$name-$seed.err"
    rc=$((rc + $?))
    set -e
    if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" "m$name-$seed.err"; then
      head -40 "m$name-$seed.err" >&2
      fail "sanitizer report in the $name play $seed"
    fi
    [ $rc -eq 0 ] || { tail -20 "m$name-$seed.err" >&2; fail "$name play $seed ended badly"; }
    count "
t = table('$ROOT/$tbl')
b = json.load(open('before.json'))['savedLayouts']['$scene']['$sid']['$floor']
bo, bh = counts(b)
ao, ah = counts(json.load(open('m$name-$seed-r.json'))['savedLayouts']['$scene']['$sid']['$floor'])
for k in set(t) | set(ao) | set(ah):
    after = ao.get(k, 0) + ah.get(k, 0)
    before = bo.get(k, 0) + bh.get(k, 0)
    assert ao.get(k, 0) <= t.get(k, 0), ('more of it lies about than the table has', k, ao.get(k), t.get(k))
    assert after >= t.get(k, 0), ('lost', k, after, t.get(k))
    assert after <= max(t.get(k, 0), before), ('doubled', k, after, t.get(k), before)
d = json.load(open('m$name-$seed-r.json'))
assert not d['errors'], d['errors']
" || fail "$name play $seed: the refresh built each thing once"
  done
}
monkey_rounds home1 zvhome '{"nowIndex":1,"disableNewUserGuide":true}' 11 1 markets/market_zvhome/app/zvhome/Config1.json 300
monkey_rounds home2 zvhome '{"nowIndex":2}' 11 2 markets/market_zvhome/app/zvhome/Config2.json 300
monkey_rounds shop supermarket '{}' 3 1 markets/market_supermarket/app/supermarket/Config.json 300
echo "host refresh once: ok"
