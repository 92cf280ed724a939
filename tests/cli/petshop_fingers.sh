# Where a finger meets the pet shop's garden and lamps. The spider that falls when its web is
# swept away lies on the garden where a finger lifts it again (the big lawn stands behind what
# lies on the floor over it); a tap on the light a lit lamp casts below it switches the lamp off.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'S'
wait 0.8
tapnode S_spider_web
wait 1.5
dragnode D_pet_spider 300 200 0.6
wait 1.5
scroll -1006
wait 0.5
tap 512 300
wait 0.5
S
"$TOWN" --headless --data data --enter Petshop --script play.txt --strict --dump out.json || fail "the play script"
json out.json '
lst = d["savedLayouts"]["petshop"]["23"]["1"]
def find(l, name, path=()):
    for e in l:
        if e["node"] == name:
            yield path, e
        yield from find(e.get("child", []), name, path + (e["node"],))
spiders = list(find(lst, "D_pet_spider"))
assert len(spiders) == 1 and spiders[0][0] == ("S_lawn",), spiders
lamps = [e["params"].get("openTag", 1) for e in lst if e["node"] == "S_lamp"]
assert lamps == [2, 1], lamps
' || fail "the fallen spider is lifted onto the lawn and the lamp switches over its light"
echo "petshop fingers: ok"
