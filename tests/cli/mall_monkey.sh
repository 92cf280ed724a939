# The capsule-toy pop-up under random taps and drags, opened with many tickets on the hub.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
cat > open.txt <<'SCRIPT'
tapnode EggMachine
wait 1
tap 603 96
wait 2
SCRIPT
run_monkey capsule select '{}' 2000 open.txt 7
echo "mall monkey: ok"
