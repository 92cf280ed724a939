# A random play that starts on the home's ground floor: 5,000 taps and drags anywhere on
# the screen must raise no error at the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
run_monkey ground zvhome '{"nowIndex":1}' 5000
echo "zvhome monkey: ok"
