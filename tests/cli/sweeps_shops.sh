# The reach and put-back sweeps over the hub and the one-floor shops: every node that takes
# touches answers where it is drawn, and every prop and character let go where it lies stays.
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
  "dormitory 1" \
  "Nursery 1" \
  "Petshop 1" \
  "snackstreet 1" \
  "supermarket 1"
echo "sweeps (shops): ok"
