# A short random play on each floor of the mall: taps and drags anywhere on the screen raise no
# error at the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
for f in 1 2 3; do
  run_monkey "floor$f" luxurymall "{\"nowIndex\":$f}" 1500
done
echo "luxurymall monkey: ok"
