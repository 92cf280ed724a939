# Random play on each floor of the hotel (floor 2 also in furnishing mode): no error at the
# script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'wait 1\ntap 964 618\nwait 0.5\n' > open.txt
run_monkey f1 diyhotel '{"nowIndex":1,"nowBgPoint":[-3000,0]}' 1500
run_monkey f2 diyhotel '{"nowIndex":2,"nowBgPoint":[-1500,0]}' 1500
run_monkey f2diy diyhotel '{"nowIndex":2}' 1500 open.txt
run_monkey f3 diyhotel '{"nowIndex":3,"nowBgPoint":[-2900,0]}' 1500
echo "diy hotel monkey: ok"
