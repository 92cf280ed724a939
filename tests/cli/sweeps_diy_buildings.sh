# The reach and put-back sweeps over every floor of the multi-floor DIY buildings.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
# Places still being mended ("NAME FLOOR"); take a line out once its place is clean.
SWEEP_PENDING='
'
run_sweeps \
  "diyvilla 1" \
  "diyvilla 2" \
  "diyvilla 3" \
  "diyvilla 4" \
  "diyhotel 1" \
  "diyhotel 2" \
  "diyhotel 3" \
  "diyluxuryhome 1" \
  "diyluxuryhome 2" \
  "diyluxuryhome 3" \
  "diypalace 1" \
  "diypalace 2" \
  "diycountrysidemanor 1" \
  "diycountrysidemanor 2"
echo "sweeps (DIY buildings): ok"
