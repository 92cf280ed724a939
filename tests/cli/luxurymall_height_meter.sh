# The mall's height meter measures the character as it is drawn: an adult, a child and a baby
# taken from the role bar onto the meter put the pointer at three heights, tallest first, each
# over the top of the character's head, and the number shows 0.6 of it. The baby is left on the
# meter; the next run on the same data measures it again at its saved height.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
PARAMS='{"nowIndex":1}'

# At the strip's x -2900 the meter stands at screen x 272; the role bar opens at the bottom left.
cat > measure.txt <<'S'
wait 0.5
scroll -2900
wait 0.5
tap 60 60
wait 1
dragnode R_adult@2 330 420 0.6
wait 1.5
dump adult.json
dragnode R_adult@2 700 200 0.6
wait 1.5
dragnode R_child@2 330 380 0.6
wait 1.5
dump child.json
dragnode R_child@2 800 200 0.6
wait 1.5
dragnode R_baby@2 330 360 0.6
wait 1.5
dump baby.json
S
"$TOWN" --headless --data data --enter luxurymall --params "$PARAMS" --script measure.txt --strict --dump first.json \
  || fail "the measuring run"
"$TOWN" --headless --data data --enter luxurymall --params "$PARAMS" --frames 30 --strict --dump again.json \
  || fail "the second run"

meter() {  # prints the pointer's height and the character on the meter
  json "$1" '
m = next(n for n, _ in walk(d["nodes"]) if n["node"] == "S_measurement")
ptr = next(c for c in m["children"] if c["node"] == "S_pointer")
roles = [c["node"] for c in m["children"] if c["node"].startswith("R_")]
assert len(roles) == 1, [c["node"] for c in m["children"]]
print(round(ptr["position"][1], 1), roles[0])'
}
read -r adult a_role < <(meter adult.json)
read -r child c_role < <(meter child.json)
read -r baby b_role < <(meter baby.json)
read -r again g_role < <(meter again.json)
[ "$a_role $c_role $b_role $g_role" = "R_adult R_child R_baby R_baby" ] \
  || fail "each character stands on the meter in turn: $a_role $c_role $b_role $g_role"
# The drawn characters are about 245, 173 and 117 high; the pointer stands 22 over the head.
python3 -c "
a, c, b = $adult, $child, $baby
assert 250 < a < 300 and 170 < c < 220 and 110 < b < 160 and a > c + 30 and c > b + 30, (a, c, b)
" || fail "an adult, a child and a baby read three heights apart: $adult $child $baby"
json again.json "
def find(l):
    for e in l:
        if e['node'] == 'S_measurement': return e
        r = find(e.get('child', []))
        if r: return r
m = find(d['savedLayouts']['luxurymall']['45']['1'])
assert abs(m['params']['posY'] - $baby) < 0.1, m['params']
assert $again == $baby
" || fail "the second run finds the baby on the meter at its saved height $baby: $again"
echo "luxurymall height meter: ok"
