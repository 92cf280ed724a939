# A random play in the dormitory: taps and drags anywhere on the screen raise no error at the
# script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
run_monkey dormitory dormitory '{}' 4000
echo "dormitory monkey: ok"
