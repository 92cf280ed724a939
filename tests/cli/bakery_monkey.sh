# A random play in the bakery: taps and drags anywhere on the screen raise no error at the
# script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
run_monkey bakery bakery '{}' 3000
echo "bakery monkey: ok"
