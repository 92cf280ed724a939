# A random play in the couture shop: taps and drags anywhere on the screen raise no error at the
# script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
run_monkey couture couture '{}' 4000
echo "couture monkey: ok"
