# `--window` where no display can be opened (no display variable, or one naming no display)
# says so in one line and ends as a headless run does; SDL's dummy driver counts only when
# SDL_VIDEODRIVER asks for it.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
unset TOWN_QUIET

# name, then the environment of the run
while IFS='|' read -r name env; do
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $env timeout 120 "$TOWN" --window --data "data-$name" \
    --enter bakery --dump "$name.json" > "$name.out" 2> "$name.err"
  rc=$?
  set -e
  [ $rc -eq 0 ] || { tail -5 "$name.err" >&2; fail "$name: --window without a display exited $rc"; }
  [ "$(grep -c 'no display' "$name.err")" -eq 1 ] || { cat "$name.err" >&2; fail "$name: not one line saying there is no display"; }
  grep -q "running headless" "$name.err" || fail "$name: the line does not say the run goes on headless"
  # Played as a headless run without --frames does: 120 frames, then the dump.
  json "$name.json" 'assert d["frames"] <= 130, d["frames"]' || fail "$name: more frames than a headless run"
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $env "$TOWN" --check-display 2> check.err &&
    fail "$name: --check-display finds a display"
  grep -q "no display" check.err || fail "$name: --check-display gives no reason"
done <<'RUNS'
unset|
nowhere|DISPLAY=:97
RUNS

# The dummy driver asked for by name is a window: no fallback, and --check-display agrees.
SDL_VIDEODRIVER=dummy "$TOWN" --check-display || fail "--check-display refuses the dummy driver asked for"
SDL_VIDEODRIVER=dummy "$TOWN" --window --data data-dummy --frames 5 2> dummy.err || fail "dummy window run"
grep -q "no display" dummy.err && fail "the dummy driver asked for was refused"
echo "window without a display: ok"
