# Random taps and drags on the home's upper floor from several seeds, starting in the kids' room
# (at the loft bed and at the wardrobe and toy box): short runs, so that most of their events land
# there before the run's drags scroll the floor away. No script error may reach the hook, and the
# sanitizers (when built in) must stay silent. The parents' bedroom's runs are
# zvhome_monkey_upper_parents.sh.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

for seed in 2 3 4; do
  run_monkey "kids$seed" zvhome '{"nowIndex":2,"nowBgPoint":[-3700,0]}' 500 "" "$seed"
  run_monkey "bed$seed" zvhome '{"nowIndex":2,"nowBgPoint":[-4200,0]}' 500 "" "$seed"
done
echo "zvhome upper rooms monkey: ok"
