# Random play in the mushroom house's garden and rooms (also in furnishing mode): no error at
# the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'wait 1\ntap 964 618\nwait 0.5\n' > open.txt
run_monkey garden diymushroom '{}' 1500
run_monkey rooms diymushroom '{"nowBgPoint":[-2500,0]}' 1500
run_monkey furnish diymushroom '{"nowBgPoint":[-1000,0]}' 1500 open.txt
echo "diy mushroom monkey: ok"
