# Random play on each floor of the luxury home (floor 2 also in furnishing mode, floor 1 by the
# stairs and the lamps): no error at the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'wait 1\ntap 964 618\nwait 0.5\n' > open.txt
run_monkey f1 diyluxuryhome '{"nowIndex":1,"nowBgPoint":[-700,0]}' 1500
run_monkey f2 diyluxuryhome '{"nowIndex":2,"nowBgPoint":[-800,0]}' 1500
run_monkey f2diy diyluxuryhome '{"nowIndex":2,"nowBgPoint":[-2500,0]}' 1500 open.txt
run_monkey f3 diyluxuryhome '{"nowIndex":3,"nowBgPoint":[-1000,0]}' 1500
echo "diy luxury home monkey: ok"
