# Lit lamps of the DIY places answer over their light: a tap on the light below the hotel's
# ceiling lamp or below the room's wall lamp switches it off; once dark, a tap on the same spot
# no longer reaches it, and a tap on its body switches it on again.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

saved() {  # dump scene floor class tag key -> the saved value
  python3 -c "
import json, sys
d = json.load(open(sys.argv[1])); out = []
def walk(x):
    if isinstance(x, dict):
        if x.get('node') == sys.argv[4] and x.get('params', {}).get('tag', 1) == int(sys.argv[5]):
            out.append(x['params'].get(sys.argv[6]))
        for v in x.values(): walk(v)
    elif isinstance(x, list):
        for v in x: walk(v)
walk(d['savedLayouts'][sys.argv[2]][sys.argv[3]])
print(out[0] if out else 'none')" "$@"
}

# The hotel's ceiling lamp (strip x 3655.9 to 4255.9, body from y 601.7) hangs its first light
# at (3786.6, 482): the strip is scrolled so that the lamp starts at screen x 212.
lamp() { printf 'wait 0.8\nscroll -3444\nwait 0.5\n'; for p in "$@"; do echo "tap $p"; echo "wait 0.5"; done; }
lamp "342.6 482" > h1.txt
"$TOWN" --headless --data h1 --enter diyhotel --script h1.txt --dump h1.json
[ "$(saved h1.json diyhotel 54 S_toplamp 1 openTag)" = 2 ] || fail "a tap on the hotel lamp's light switches it off"
lamp "342.6 482" "342.6 482" > h2.txt
"$TOWN" --headless --data h2 --enter diyhotel --script h2.txt --dump h2.json
[ "$(saved h2.json diyhotel 54 S_toplamp 1 openTag)" = 2 ] || fail "the dark lamp's light no longer takes a tap"
lamp "342.6 482" "300 630" > h3.txt
"$TOWN" --headless --data h3 --enter diyhotel --script h3.txt --dump h3.json
[ "$(saved h3.json diyhotel 54 S_toplamp 1 openTag)" = 1 ] || fail "a tap on the dark lamp's body switches it on"

# The room's wall lamp 1 (body 150 x 80 at (3242, 501)) sheds its light 160 below the body.
printf 'wait 0.8\nscroll -2730\nwait 0.5\ntap 512 380\nwait 1\n' > r.txt
"$TOWN" --headless --data r --enter diyroom --params '{}' --script r.txt --dump r.json
json r.json '
out = []
def walk(x):
    if isinstance(x, dict):
        if x.get("node") == "S_lamp" and x.get("params", {}).get("tag") == 1: out.append(x["params"].get("status"))
        for v in x.values(): walk(v)
    elif isinstance(x, list):
        for v in x: walk(v)
walk(d["savedLayouts"]["diyroom"])
assert out == [2], out
' || fail "a tap on the room lamp's light switches it off"
echo "diy lit lamps: ok"
