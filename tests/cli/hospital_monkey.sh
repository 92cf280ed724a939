# A short random play on each floor of the hospital: taps and drags anywhere on the screen
# must raise no error at the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
for floor in 1 2; do
  run_monkey "floor$floor" hospital "{\"nowIndex\":$floor}" 2500
done
echo "hospital monkey: ok"
