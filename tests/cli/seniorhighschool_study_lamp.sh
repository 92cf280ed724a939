# The study nook's desk lamp answers where it is drawn: the swivel chair behind the desk takes
# neither a tap on the lamp's middle nor one on its right half.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

statuses() {
  json "$1" '
def all(es):
    for e in es:
        yield e
        yield from all(e.get("child", []))
saved = list(all(d["savedLayouts"]["seniorhighschool"]["61"]["1"]))
lamp = next(e for e in saved if e["node"] == "S_desk_lamp")["params"].get("status", 1)
chair = next(e for e in saved if e["node"] == "S_chair1")["params"].get("status", 1)
print(lamp, chair)
'
}

# The lamp stands mirrored at scale 0.7: a 56 x 77 box round the middle once brought into view.
printf 'tapnode S_desk_lamp\nwait 0.5\n' > middle.txt
"$TOWN" --headless --data middle --enter seniorhighschool --script middle.txt --dump middle.json
[ "$(statuses middle.json)" = "2 1" ] || fail "a tap on the lamp's middle turns it off, not the chair: $(statuses middle.json)"

printf 'tapnode S_desk_lamp\nwait 0.5\ntap 534 300\nwait 0.5\ntap 534 330\nwait 0.5\n' > right.txt
"$TOWN" --headless --data right --enter seniorhighschool --script right.txt --dump right.json
[ "$(statuses right.json)" = "2 1" ] || fail "taps on the lamp's right half switch it, not the chair: $(statuses right.json)"
echo "seniorhighschool study lamp: ok"
