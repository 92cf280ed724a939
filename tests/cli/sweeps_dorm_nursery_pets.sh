# The reach and put-back sweeps over the dormitory, the nursery and the pet shop.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
# Places still being mended ("NAME FLOOR"); take a line out once its place is clean.
SWEEP_PENDING='
'
run_sweeps \
  "dormitory 1" \
  "Nursery 1" \
  "Petshop 1"
echo "sweeps (dormitory, nursery, pet shop): ok"
