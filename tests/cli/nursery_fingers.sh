# Where a finger meets the nursery's bed and toy cabinet. A toy let go high over the baby bed
# with the bed lamp lands at the bed's foot end; a paper sheet let go over the toy cabinet's
# shut drawer never goes into the instruments behind the drawer's front: nothing stacks on
# what the cabinet and its drawers hold. A tap on the string a star lamp hangs from switches
# the lamp off. The cabinet's back glass leaf, slid open over the other compartment, stands in
# front of the other leaf and slides back shut on the next tap. A prop let go over the hangers
# of the bedroom cabinet stands in the slot below them in front of the hanging clothes.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > play.txt <<'S'
wait 0.8
scroll -600
wait 0.5
drag 407 160 140 210 0.6
wait 1.2
scroll -1500
wait 0.5
drag 279 380 755 410 0.6
wait 1.5
S
"$TOWN" --headless --data data --enter Nursery --script play.txt --strict --dump out.json || fail "the play script"
json out.json '
lst = d["savedLayouts"]["nursery"]["12"]["1"]
def find(l, pred, path=()):
    for e in l:
        if pred(e):
            yield path, e
        yield from find(e.get("child", []), pred, path + ((e["node"], e["params"].get("tag")),))
toy = list(find(lst, lambda e: e["node"] == "D_toy" and e["params"].get("tag") == 41))
assert len(toy) == 1 and toy[0][0] == (("S_bed1", 2),), toy
held = [p for p, e in find(lst, lambda e: e["node"] == "D_paper")
        if any(n in ("D_percussioninstrument", "D_toy", "D_drumstick") for n, _ in p)]
assert not held, held
' || fail "the bed takes the toy and the shut drawer keeps the paper out"
printf 'wait 0.8\nscroll 0\nwait 0.5\ntap 472 690\nwait 0.8\n' > lamp.txt
"$TOWN" --headless --data data2 --enter Nursery --script lamp.txt --strict --dump lamp.json || fail "the lamp script"
json lamp.json '
lst = d["savedLayouts"]["nursery"]["12"]["1"]
lamps = {tuple(e["params"]["position"]): e["params"].get("status", 1) for e in lst if e["node"] == "S_starlamp"}
assert lamps[(472.7, 556)] == 2 and sum(v == 2 for v in lamps.values()) == 1, lamps
' || fail "the star lamp switches over its string"
printf 'wait 0.8\ntapnode S_glassdoor@2\nwait 1.2\ntapnode S_glassdoor@2\nwait 1.2\n' > glass.txt
"$TOWN" --headless --data data3 --enter Nursery --script glass.txt --strict --dump glass.json || fail "the glass door script"
json glass.json '
def walk(n):
    if n["node"] == "S_glassdoor":
        yield n
    for c in n["children"]:
        yield from walk(c)
doors = {n["tag"]: n for n in walk(d["nodes"])}
assert abs(doors[2]["position"][0] - 233.3) < 0.5 and doors[2]["z"] == 1000, doors[2]
slides = [r["id"] for r in d["sounds"]["records"] if r["op"] == "start" and r["id"] in ("sfx26103024", "sfx26103025")]
assert slides == ["sfx26103024", "sfx26103025"], slides
' || fail "the open glass leaf slides back on a tap"
printf 'wait 0.8\ndragnode D_nipple S_hanger@2\nwait 1.2\n' > hanger.txt
"$TOWN" --headless --data data4 --enter Nursery --script hanger.txt --strict --dump hanger.json || fail "the hanger script"
json hanger.json '
lst = d["savedLayouts"]["nursery"]["12"]["1"]
cab = [e for e in lst if e["node"] == "S_cabinet1"][0]["child"]
held = [c for c in cab if c["node"] == "D_nipple"]
assert len(held) == 1 and held[0]["params"].get("z", 0) > 3000, held
' || fail "what is put below the cabinet's hangers stands in front of the clothes"
echo "nursery fingers: ok"
