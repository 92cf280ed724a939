# A hanging lamp answers over what it shows, its cord included: at strip x -6602.2 the checkout
# lamp (7002.2, 553) hangs its shade over (400 to 470, 553 to 633) and its cord above it; two
# taps on the cord at (438, 700) switch it off and on again, and it is saved on.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'scroll -6602.2\nwait 0.3\ntap 438 700\nwait 0.5\ntap 438 700\nwait 0.5\n' > cord.txt
"$TOWN" --headless --data lamp --enter supermarket --script cord.txt --strict --dump cord.json || fail "the lamp run"
json cord.json '
names = {"sfx26104119": "on", "sfx26104114": "off"}
got = [names[r["id"]] for r in d["sounds"]["records"] if r["op"] == "start" and r["id"] in names]
assert got == ["off", "on"], got
lamp = next(e for e in d["savedLayouts"]["supermarket"]["3"]["1"] if e["node"] == "S_fruitLamp" and e["params"]["position"][0] == 7002.2)
assert lamp["params"].get("openTag", 1) == 1, lamp' || fail "the cord switches the lamp off and on"
echo "supermarket lamp: ok"
