# The reach and put-back sweeps over the supermarket, the place with the most props (run on
# their own so that each CI script stays well inside its time limit).
source "$(dirname "$0")/lib.sh"
cd "$WORK"
# Places still being mended ("NAME FLOOR"); take a line out once its place is clean.
SWEEP_PENDING='
'
run_sweeps "supermarket 1"
echo "sweeps (supermarket): ok"
