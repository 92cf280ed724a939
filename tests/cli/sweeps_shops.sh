# The reach and put-back sweeps over the hub and the one-floor shops: every node that takes
# touches answers where it is drawn, and every prop and character let go where it lies stays.
# The supermarket and the dormitory, nursery and pet shop have scripts of their own, so that each
# script stays well inside its time limit.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
# Places still being mended ("NAME FLOOR"); take a line out once its place is clean.
SWEEP_PENDING='
'
run_sweeps \
  "select 1 {}" \
  "bakery 1" \
  "christmashouse 1" \
  "couture 1" \
  "snackstreet 1"
echo "sweeps (shops): ok"
