# The mall's first floor: the television and the ad screen switched off, the cloud lamp and the
# glass table lamp switched off and the show chair's handbag put on the vintage display desk;
# the next run finds the four states saved, the floor darker by the two lamps' steps and the
# handbag under the desk.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

find='
def saved(l, name, parent=None):
    for e in l:
        if e["node"] == name: yield e, parent
        yield from saved(e.get("child", []), name, e["node"])
'
cat > play.txt <<'SCRIPT'
wait 0.5
dump before.json
tapnode S_tv
wait 1
dragnode D_handbag@8 454 150 0.5
wait 1
scroll -800
wait 0.3
tapnode S_vintage_lamp
wait 0.8
scroll -1400
wait 0.3
tapnode S_ad_screen
wait 1
scroll -3300
wait 0.3
tapnode S_starlamp@2
wait 1
SCRIPT
"$TOWN" --headless --data mall --enter luxurymall --script play.txt --dump played.json
"$TOWN" --headless --data mall --enter luxurymall --frames 10 --dump again.json
json again.json "
$find
lst = d['savedLayouts']['luxurymall']['45']['1']
status = lambda name, tag=None: [e['params'].get('status') for e, _ in saved(lst, name) if tag is None or e['params'].get('tag') == tag]
assert status('S_tv') == [1], status('S_tv')
assert status('S_ad_screen') == [1], status('S_ad_screen')
assert status('S_vintage_lamp') == [2], status('S_vintage_lamp')
assert status('S_starlamp', 2) == [2], status('S_starlamp', 2)
bags = [p for e, p in saved(lst, 'D_handbag') if e['params'].get('tag') == 8]
assert bags == ['S_vintage_desk'], bags
" || fail "the screens and lamps as left and the handbag on the display desk"
python3 - before.json again.json <<'PY' || fail "the floor darker by the cloud lamp and the glass lamp"
import json, sys
a, b = (json.load(open(f))['strip']['mask'] for f in sys.argv[1:3])
la = a['level'] if isinstance(a, dict) else a
lb = b['level'] if isinstance(b, dict) else b
assert lb - la == 3 + 15, (a, b)
PY
echo "luxurymall floor 1: ok"
