# A random play in the bakery: taps and drags anywhere on the screen raise no error at the
# script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
run_monkey bakery bakery '{}' 3000
# The kitchen in view, and the cake painting pop-up open.
printf 'tapnode S_cake_pipe\nwait 0.5\n' > kitchen.txt
run_monkey bakery_kitchen bakery '{}' 1500 kitchen.txt 2
printf 'tapnode S_cake_printer\nwait 1\n' > popup.txt
run_monkey bakery_popup bakery '{}' 1500 popup.txt 3
echo "bakery monkey: ok"
