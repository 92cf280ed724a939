# The dormitory as a finger finds it. A character put to bed is taken out again where it lies
# under the blanket, and the bed, free again, takes it back; the six lamps over the two
# bathroom mirrors switch off on a tap; the organ on the boys' desk answers a tap over its
# keys, beside the tapes and above the drum kit.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > bed.txt <<'S'
wait 0.8
tap 60 60
wait 1.2
dragnode R_child S_bed 0.6
wait 1
dragnode R_child 760 330 0.6
wait 1
S
"$TOWN" --headless --data data --enter dormitory --script bed.txt --strict --dump out.json || fail "the bed script"
json out.json '
lst = d["savedLayouts"]["dormitory"]["60"]["1"]
beds = [e for e in lst if e["node"] == "S_bed"]
assert not any(c["node"].startswith("R_") for b in beds for c in b.get("child", [])), "still in bed"
assert [e["node"] for e in lst if e["node"] == "R_child"] == ["R_child"], "not on the floor"
' || fail "the character comes out of the bed onto the floor"
printf 'wait 0.8\ndragnode R_child S_bed 0.6\nwait 1\n' > again.txt
"$TOWN" --headless --data data --enter dormitory --script again.txt --strict --dump again.json || fail "the second bedtime"
json again.json '
lst = d["savedLayouts"]["dormitory"]["60"]["1"]
bed = [e for e in lst if e["node"] == "S_bed"][0]
assert [c["node"] for c in bed.get("child", [])] == ["D_tape_player", "R_child"], bed.get("child")
' || fail "the freed bed takes the character again"

{
  echo "wait 0.5"
  for i in 1 2 3 4 5 6; do echo "tapnode S_mirror_lamp#$i"; echo "wait 0.5"; done
  echo "scroll 0"; echo "wait 0.3"
  # Over the organ's keys: left of the drum kit, above the tapes, and beside them.
  for p in "205 160" "250 160" "300 180" "330 200"; do echo "tap $p"; echo "wait 0.5"; done
} > taps.txt
"$TOWN" --headless --data data2 --enter dormitory --script taps.txt --strict --dump taps.json || fail "the tap script"
json taps.json '
lst = d["savedLayouts"]["dormitory"]["60"]["1"]
lamps = [e["params"].get("status", 1) for e in lst if e["node"] == "S_mirror_lamp"]
assert lamps == [2] * 6, lamps
organ = [r for r in d["sounds"]["records"] if r["op"] == "start" and r["id"] == "sfx26101027"]
assert len(organ) == 2, len(organ)  # on, off, on, off: the switch-on sound twice
' || fail "the mirror lamps switch and the organ answers every tap"
echo "dormitory play: ok"
