# Random play in each DIY place, in play and in furnishing mode: no error at the script error
# hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'wait 0.5\ntap 964 618\nwait 0.5\n' > open.txt
run_monkey room diyroom '{}' 2500
run_monkey furnish diyroom '{}' 2500 open.txt
run_monkey room02 diyroom02 '{}' 2500 open.txt
run_monkey house diyroom '{"isDiyhouse":true}' 2500 open.txt
echo "diy monkey: ok"
