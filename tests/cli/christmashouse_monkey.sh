# A random play in the Christmas house: taps and drags anywhere on the screen raise no error at
# the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
run_monkey christmashouse christmashouse '{}' 3000
echo "christmashouse monkey: ok"
