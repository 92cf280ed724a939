# Random play on both floors of the countryside manor (floor 1 also in furnishing mode, and by
# the stairs on both floors): no error at the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'wait 1\ntap 964 618\nwait 0.5\n' > open.txt
run_monkey f1 diycountrysidemanor '{"nowIndex":1,"nowBgPoint":[-1000,0]}' 1500
run_monkey f1stairs diycountrysidemanor '{"nowIndex":1,"nowBgPoint":[-3000,0]}' 1500
run_monkey f1diy diycountrysidemanor '{"nowIndex":1,"nowBgPoint":[-5000,0]}' 1500 open.txt
run_monkey f2 diycountrysidemanor '{"nowIndex":2,"nowBgPoint":[-1900,0]}' 1500
echo "diy manor monkey: ok"
