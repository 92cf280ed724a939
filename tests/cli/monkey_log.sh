# `--monkey-log FILE` writes a monkey's events as script lines, and the log played as a script
# with the same seed on a fresh folder ends where the monkey ended: the same stores, the same
# ledger line. A roaming monkey of a few hundred events from the home (it leaves the place).
source "$(dirname "$0")/lib.sh"
cd "$WORK"
params='{"nowIndex":1,"disableNewUserGuide":true}'
"$TOWN" --headless --data data-monkey --seed 5 --enter zvhome --params "$params" --monkey 400 \
  --monkey-log events.txt --strict --dump monkey.json 2> monkey.err || { tail monkey.err >&2; fail "the monkey ended badly"; }
[ "$(grep -c '# [0-9]*$' events.txt)" -eq 400 ] || fail "the log does not hold 400 events"
grep -qE '^tap [-0-9.e]+ [-0-9.e]+ # 1$|^drag ([-0-9.e]+ ){5}# 1$' events.txt || fail "the first event is not a script line"
"$TOWN" --headless --data data-script --seed 5 --enter zvhome --params "$params" --script events.txt \
  --monkey 0 --strict --dump script.json 2> script.err || { tail script.err >&2; fail "the log did not play as a script"; }
python3 - monkey.json script.json <<'PY' || fail "the log played as a script does not end where the monkey ended"
import json, sys
a, b = (json.load(open(f)) for f in sys.argv[1:3])
assert a["storage"] == b["storage"], sorted(k for k in set(a["storage"]) | set(b["storage"])
                                           if a["storage"].get(k) != b["storage"].get(k))[:5]
ledger = lambda d: [l for l in d["log"] if l.startswith("[LEDGER]")]
assert ledger(a) and ledger(a) == ledger(b), (ledger(a)[:2], ledger(b)[:2])
PY
echo "monkey log: ok"
