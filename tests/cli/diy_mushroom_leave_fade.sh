# A fade on leaving is heard to its end: the back button of the mushroom house fades its music
# out over 1 s; the scene ends 0.15 s later, and the track goes on fading in the hub, more quietly
# at each step, until it stops 1 s after the fade began. Twice on one data folder.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

printf 'wait 1\ntap 60 708\nwait 0.4\ndump early.json\nwait 0.3\ndump later.json\nwait 0.7\ndump gone.json\n' > leave.txt
track='
recs = [r for r in d["sounds"]["records"] if r["id"] == "bgm26156002"]
fade = next(r for r in recs if r["op"] == "fade" and r.get("value") == 0 and r.get("seconds") == 1)
play = [p for p in d["sounds"]["playing"] if p["id"] == "bgm26156002"]
'
for run in 1 2; do
  "$TOWN" --headless --data data --enter diymushroom --script leave.txt
  json early.json "$track
assert d['scene']['name'] == 'select', d['scene']
left = next(r for r in recs if r.get('note') == 'leaving')
assert abs(left['time'] - fade['time'] - 0.15) < 0.02, (fade, left)
assert len(play) == 1 and play[0]['leaving'] and 0.4 < play[0]['volume'] < 0.7, play
" || fail "run $run: the music still fades in the hub after the mushroom house is left"
  v1=$(json early.json "$track
print(play[0]['volume'])")
  json later.json "$track
assert len(play) == 1 and play[0]['volume'] < $v1, (play, $v1)
" || fail "run $run: the leaving music gets quieter"
  json gone.json "$track
stop = next(r for r in recs if r['op'] == 'stop')
assert stop['note'] == 'fadeOut' and abs(stop['time'] - fade['time'] - 1) < 0.02, (fade, stop)
assert play == [] and d['errors'] == 0, play
" || fail "run $run: the music stops when its 1 s fade ends"
done
echo "diy mushroom leave fade: ok"
