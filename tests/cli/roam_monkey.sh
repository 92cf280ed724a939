# One roaming monkey of 100,000 events (or $4) on seed $3, from the home wherever its taps
# lead, strict: it fails on an error, a sanitizer report, or any finding of the town's ledger
# (a thing held twice or nowhere). CI runs one test per seed (CMakeLists.txt's
# TOWN_ROAM_MONKEY_SEEDS), so they run side by side; scripts/soak.sh runs more seeds.
source "$(dirname "$0")/lib.sh"
seed="${3:?seed}"
events="${4:-100000}"
cd "$WORK"
run_monkey "roam$seed" zvhome '{"nowIndex":1,"disableNewUserGuide":true}' "$events" "" "$seed" roam
echo "roaming monkey $seed ($events events): ok"
