# Random play in the second DIY room with craft pieces out of the bar (carpet, house, photo
# frame, sofa, tent): taps open their crafts and play in them; no error at the script error hook
# and no sanitizer report. Each run starts in a craft.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > pieces.txt <<'S'
wait 0.5
tap 964 618
wait 0.5
drag 60 65 200 180 0.5
wait 0.4
drag 180 65 380 200 0.5
wait 0.4
drag 300 65 700 500 0.5
wait 0.4
drag 420 65 950 160 0.5
wait 0.4
drag 540 65 120 120 0.5
wait 0.4
tap 964 618
wait 0.5
S
{ cat pieces.txt; printf 'tapnode S_diycarpet\nwait 1\n'; } > carpet.txt
{ cat pieces.txt; printf 'tapnode S_house\nwait 1\n'; } > house.txt
run_monkey carpet diyroom02 '{}' 2000 carpet.txt
run_monkey house diyroom02 '{}' 2000 house.txt 7
json carpet.json '
assert any(e["name"] == "recordzvtwhm009End" for e in d["analytics"]), "the craft never closed"
' || fail "the carpet monkey played in the craft"
echo "diy craft monkey: ok"
