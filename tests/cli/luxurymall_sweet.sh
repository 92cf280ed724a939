# The candy-bubble game played through: opened from the e-sports computer, candies popped where
# they are launched, the egg swiped eight times and burst on the ninth; the planet leaves and the
# game closes by itself, with every point counted (one a candy, eight swipes, twenty from the
# burst) and the music of the place still on.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

{
  printf 'scroll 0\nwait 1\ntapnode S_computer#1\nwait 6\n'
  for i in $(seq 1 40); do printf 'tap 450 330\nwait 0.6\n'; done
  printf 'wait 10\n'
  for i in $(seq 1 12); do printf 'drag 300 384 750 384 0.3\nwait 0.4\n'; done
  printf 'wait 8\n'
} > game.txt
"$TOWN" --headless --data data --enter luxurymall --params '{"nowIndex":3}' --script game.txt --dump game.json
json game.json "
assert d['mainLayer']['_popup'] is None, d['mainLayer']
starts = [r['id'] for r in d['sounds']['records'] if r['op'] == 'start']
pops, points, swipes = starts.count('sfx26110041'), starts.count('sfx26110015'), starts.count('sfx26110043')
assert pops >= 1 and swipes == 8 and starts.count('sfx26110044') == 1, (pops, swipes)
assert points == pops + 8 + 20, (points, pops)
music = [(r['op'], r['time']) for r in d['sounds']['records'] if r['id'].startswith('bgm')]
assert music and music[0][0] == 'start' and all(op != 'stop' or t >= d['sounds']['time'] - 0.5 for op, t in music), music
assert not d['errors'], d['errors']
" || fail "the candy game plays through and closes itself with every point counted"
echo "luxurymall sweet: ok"
