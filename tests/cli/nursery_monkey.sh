# A random play in the nursery: taps and drags anywhere on the screen raise no error at the
# script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
run_monkey nursery Nursery '{}' 3000
echo "nursery monkey: ok"
