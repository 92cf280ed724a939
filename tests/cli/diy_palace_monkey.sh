# Random play on both floors of the palace (floor 1 also in furnishing mode): no error at the
# script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'wait 1\ntap 964 618\nwait 0.5\n' > open.txt
run_monkey f1 diypalace '{"nowIndex":1,"nowBgPoint":[-1500,0]}' 1500
run_monkey f1diy diypalace '{"nowIndex":1,"nowBgPoint":[-5200,0]}' 1500 open.txt
run_monkey f2 diypalace '{"nowIndex":2,"nowBgPoint":[-4200,0]}' 1500
run_monkey f2stairs diypalace '{"nowIndex":2,"nowBgPoint":[-6000,0]}' 1500
echo "diy palace monkey: ok"
