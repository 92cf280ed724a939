# The reach and put-back sweeps over the homes and the DIY rooms (the home's floors without the
# newcomer guide, which is its own layer over the place).
source "$(dirname "$0")/lib.sh"
cd "$WORK"
# Places still being mended ("NAME FLOOR"); take a line out once its place is clean.
SWEEP_PENDING='
'
run_sweeps \
  'zvhome 1 {"nowIndex":1,"disableNewUserGuide":true}' \
  'zvhome 2 {"nowIndex":2,"disableNewUserGuide":true}' \
  "diyroom 1 {}" \
  'diyroom 1 {"isDiyhouse":true} diyhouse' \
  "diyroom02 1 {}" \
  "diymushroom 1 {}" \
  "diyhome 1" \
  "diyhome 2" \
  "diyrestaurant 1" \
  "diyrestaurant 2"
echo "sweeps (homes): ok"
