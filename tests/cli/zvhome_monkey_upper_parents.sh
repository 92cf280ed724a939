# Random taps and drags on the home's upper floor from several seeds, starting in the parents'
# bedroom and at its wardrobe: short runs, so that most of their events land there before the
# run's drags scroll the floor away. No script error may reach the hook, and the sanitizers (when
# built in) must stay silent.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

for seed in 2 3 4; do
  run_monkey "parents$seed" zvhome '{"nowIndex":2,"nowBgPoint":[-900,0]}' 500 "" "$seed"
  run_monkey "wardrobe$seed" zvhome '{"nowIndex":2,"nowBgPoint":[-1500,0]}' 500 "" "$seed"
done
echo "zvhome upper parents monkey: ok"
