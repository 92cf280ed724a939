# Random taps and drags on the home's upper floor: 5,000 events from where the floor opens. No
# script error may reach the hook, and the sanitizers (when built in) must stay silent. The runs
# that start in the rooms further along the floor are zvhome_monkey_upper_rooms.sh and
# zvhome_monkey_upper_parents.sh.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

run_monkey upper zvhome '{"nowIndex":2}' 5000
echo "zvhome upper monkey: ok"
