# A random play in the pet shop, once at the garden end and once in the grooming room: taps
# and drags anywhere raise no error at the script error hook and no sanitizer report.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

run_monkey garden Petshop '{"nowBgPoint":[0,0]}' 2500
run_monkey grooming Petshop '{"nowBgPoint":[-4176,0]}' 2500
echo "petshop monkey: ok"
