# Random play on each floor of the villa (the second run of floor 2 in furnishing mode): no
# error at the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'wait 1\ntap 964 618\nwait 0.5\n' > open.txt
run_monkey f1 diyvilla '{"nowIndex":1,"nowBgPoint":[-3000,0]}' 1500
run_monkey f2 diyvilla '{"nowIndex":2}' 1500
run_monkey f2diy diyvilla '{"nowIndex":2}' 1500 open.txt
run_monkey f3 diyvilla '{"nowIndex":3,"nowBgPoint":[-3300,0]}' 1500
run_monkey f4 diyvilla '{"nowIndex":4,"nowBgPoint":[-3300,0]}' 1500
echo "diy villa monkey: ok"
