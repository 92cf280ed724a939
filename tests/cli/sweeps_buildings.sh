# The reach and put-back sweeps over every floor of the hospital, the mall and the school.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
# Places still being mended ("NAME FLOOR"); take a line out once its place is clean.
SWEEP_PENDING='
'
run_sweeps \
  "hospital 1" \
  "hospital 2" \
  "luxurymall 1" \
  "luxurymall 2" \
  "luxurymall 3" \
  "seniorhighschool 1" \
  "seniorhighschool 2"
echo "sweeps (buildings): ok"
