# What the belt carries and what is let go over a bin stays under a finger: after a press of the
# belt a finger lifts a cookie dough from the bowl that carried it to its next stop, and a baby
# let go over the kitchen bin stands in front of it and is lifted again from there.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > reach.txt <<'S'
wait 1
tapnode S_conveyor_button
wait 2.5
dragnode D_dough@1 500 40 0.5
wait 1.5
dump lifted.json
dragnode R_baby S_dustbin#2 0.5
wait 1.5
dump binned.json
dragnode R_baby 400 60 0.5
wait 1.5
S
"$TOWN" --headless --data data --enter bakery --script reach.txt --strict --dump again.json || fail "the touches"

find='
assert d["errors"] == 0, d["errors"]
def all_of(name, tag=None):
    return [(n, p) for n, p in walk(d["nodes"]) if n.get("node") == name and (tag is None or n.get("tag") == tag)]
'
json lifted.json "$find
doughs = all_of('D_dough', 1)
assert sorted(p.get('node') for n, p in doughs) == ['S_conveyor_bowl', 'Strip'], [(n['world'], p.get('node')) for n, p in doughs]
" || fail "a finger lifts the cookie dough the belt carried to its next stop"
json binned.json "$find
babies = [n for n, p in all_of('R_baby') if p.get('node') == 'Strip']
(bin, _), = [(n, p) for n, p in all_of('S_dustbin') if abs(n['position'][0] - 3310) < 1]
assert len(babies) == 1, [(n['position'], p.get('node')) for n, p in all_of('R_baby')]
baby = babies[0]
assert abs(baby['position'][0] - 3310) < 80 and baby['position'][1] < bin['position'][1], baby['position']
open('baby.txt', 'w').write(repr(baby['position']))
" || fail "a baby let go over the kitchen bin stands in front of it"
json again.json "$find
x, y = eval(open('baby.txt').read())
babies = [n for n, p in all_of('R_baby') if p.get('node') == 'Strip']
assert len(babies) == 1, babies
baby = babies[0]
assert abs(baby['position'][0] - x) > 50, (baby['position'], x)
" || fail "the baby is lifted again from in front of the bin"
echo "bakery reach: ok"
