# Random plays that roam the town on fixed seeds: from the home each goes wherever its taps lead
# (back to the hub, into other places, up and down floors, into and out of the role bar, the
# refresh button), and at the end the town's ledger holds each thing once.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
for seed in 5 7; do
  run_monkey "roam$seed" zvhome '{"nowIndex":1,"disableNewUserGuide":true}' 5000 "" "$seed" roam
  json "roam$seed.json" '
places = {k.split("_MARKET_NOW_UI_CONFIGS/")[0] for k in d["storage"] if "_MARKET_NOW_UI_CONFIGS/" in k}
assert len(places) >= 3, places
' || fail "the roaming play $seed kept to few places"
done
echo "town roam monkey: ok"
