# A random play of the supermarket: 3,000 taps and drags anywhere on the screen must raise no
# error at the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
run_monkey supermarket supermarket '{}' 3000
echo "supermarket monkey: ok"
