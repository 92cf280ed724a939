# Random play on both floors of the DIY home and restaurant (floor 1 also in furnishing mode):
# no error at the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'wait 1\ntap 964 618\nwait 0.5\n' > open.txt
run_monkey h1 diyhome '{"nowIndex":1}' 1200
run_monkey h1diy diyhome '{"nowIndex":1,"nowBgPoint":[-1500,0]}' 1000 open.txt
run_monkey h2 diyhome '{"nowIndex":2,"nowBgPoint":[-1000,0]}' 1200
run_monkey r1 diyrestaurant '{"nowIndex":1,"nowBgPoint":[-1100,0]}' 1200
run_monkey r2 diyrestaurant '{"nowIndex":2}' 1200
echo "diy stacked monkey: ok"
