# Random taps and drags on the home's upper floor: 5,000 events from where the floor opens, then
# short runs from several seeds that start in the kids' room, the parents' bedroom and at the
# wardrobe (short, so that most of their events land there before a tap on the back button takes
# the run out to the hub). No script error may reach the hook, and the sanitizers (when built in)
# must stay silent.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

run_monkey upper zvhome '{"nowIndex":2}' 5000
for seed in 2 3 4; do
  run_monkey "kids$seed" zvhome '{"nowIndex":2,"nowBgPoint":[-3700,0]}' 500 "" "$seed"
  run_monkey "bed$seed" zvhome '{"nowIndex":2,"nowBgPoint":[-4200,0]}' 500 "" "$seed"
  run_monkey "parents$seed" zvhome '{"nowIndex":2,"nowBgPoint":[-900,0]}' 500 "" "$seed"
  run_monkey "wardrobe$seed" zvhome '{"nowIndex":2,"nowBgPoint":[-1500,0]}' 500 "" "$seed"
done
echo "zvhome upper monkey: ok"
