# The band's drum kit on the school's club floor seats a baby high enough that its upper half
# shows over the drum front: a finger there lifts it off the kit, in the visit and at the next
# start, when it is built from the save where it sat.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

seat='tap 60 60
wait 1
dragnode R_baby@2 S_band_drum#1@1 0.5
wait 1.2
tap 60 60
wait 1'
# At the strip's start the kit stands at screen x 369.5; the drum front's top lies at y 342.
lift='drag 369.5 360 700 120 0.6
wait 1.2'
# Lifted, it lands on the floor at x 700; from there it is seated again.
printf '%s\ndump seated.json\n%s\ndump lifted.json\ndrag 700 90 380 240 0.6\nwait 1.2\n' "$seat" "$lift" > visit.txt
"$TOWN" --headless --data data --enter seniorhighschool --params '{"nowIndex":2}' --script visit.txt --strict \
  --dump left.json || fail "the first visit"
[ "$(holder_of seated.json R_baby 2)" = S_band_drum ] || fail "the baby sits at the kit: $(holder_of seated.json R_baby 2)"
json seated.json '
baby = next(n for n, p in walk(d["nodes"]) if n["node"] == "R_baby" and p["node"] == "S_band_drum")
assert baby["world"][1] > 257.2 + 20, baby["world"]' || fail "the baby sits higher than a taller character's seat"
[ "$(holder_of lifted.json R_baby 2)" = Strip ] || fail "a finger over the front lifts it: $(holder_of lifted.json R_baby 2)"
[ "$(holder_of left.json R_baby 2)" = S_band_drum ] || fail "seated again before leaving"
printf 'wait 1\n%s\n' "$lift" > next.txt
"$TOWN" --headless --data data --enter seniorhighschool --params '{"nowIndex":2}' --script next.txt --strict \
  --dump next.json || fail "the next visit"
[ "$(holder_of next.json R_baby 2)" = Strip ] || fail "at the next start it is lifted: $(holder_of next.json R_baby 2)"
echo "seniorhighschool drummer: ok"
