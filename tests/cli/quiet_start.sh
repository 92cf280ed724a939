# A start in the window (SDL's dummy video driver) prints no line of the sound library's own:
# without a sound device the log's one [SOUND] line says that sounds are silent.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
unset TOWN_QUIET
SDL_VIDEODRIVER=dummy "$TOWN" --window --data data --frames 5 > out.txt 2> err.txt \
  || { tail -20 err.txt >&2; fail "a start in the window"; }
if grep -q "^ALSA lib" err.txt; then head -10 err.txt >&2; fail "the sound library's own error lines reach the terminal"; fi
[ "$(grep -c '^\[SOUND\]' err.txt || true)" -le 1 ] || { cat err.txt >&2; fail "more than one [SOUND] line at start"; }
if grep -q '^\[SOUND\]' err.txt; then grep -q "sounds are silent" err.txt || fail "the [SOUND] line says sounds are silent"; fi
echo "quiet start: ok"
