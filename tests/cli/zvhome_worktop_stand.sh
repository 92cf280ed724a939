# The cake stand on the kitchen unit's right worktop refuses what is let go over it, and the
# worktop takes it: it lies drawn in front of the stand, where a finger lifts it again, in the visit
# and at the next start. So for the key and the umbrella.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
P='{"nowIndex":1,"disableNewUserGuide":true}'
# `where FILE CLASS` prints the holder and the screen point of the thing's foot.
where() {
  json "$1" "
n, p = next((n, p) for n, p in walk(d['nodes']) if n['node'] == '$2' and n['tag'] == 1)
print(p['node'], *[round(v) for v in n['world']])"
}
for thing in D_key D_umbrella; do
  printf 'dragnode %s@1 S_cake_tray 0.5\nwait 1.5\ndump on.json\n' "$thing" > on.txt
  "$TOWN" --headless --data "data-$thing" --enter zvhome --params "$P" --script on.txt --strict --dump left.json \
    || fail "letting $thing go over the cake stand"
  read -r holder x y <<< "$(where on.json "$thing")"
  [ "$holder" = S_desk3_up ] || fail "$thing lies on the worktop under the stand: $holder"
  json on.json "
z = {n['node']: n['z'] for n, p in walk(d['nodes']) if p and p['node'] == 'S_desk3_up' and n['tag'] == 1}
assert z['$thing'] > z['S_cake_tray'], z" || fail "$thing is drawn in front of the stand"
  # A finger a little above its foot, over the stand's picture, lifts it to the floor.
  sx=$(json on.json 'print(d["strip"]["x"])')
  printf 'scroll %s\nwait 0.5\ndrag %s %s 300 120 0.6\nwait 1.5\n' "$sx" "$x" "$((y + 12))" > lift.txt
  "$TOWN" --headless --data "data-$thing" --enter zvhome --params "$P" --script lift.txt --strict --dump next.json \
    || fail "the next visit with $thing"
  read -r holder _ <<< "$(where next.json "$thing")"
  [ "$holder" != S_desk3_up ] || fail "at the next start a finger lifts $thing off the worktop"
  # In the same visit too.
  printf 'dragnode %s@1 S_cake_tray 0.5\nwait 1.5\ndrag %s %s 300 120 0.6\nwait 1.5\n' "$thing" "$x" "$((y + 12))" > both.txt
  "$TOWN" --headless --data "data2-$thing" --enter zvhome --params "$P" --script both.txt --strict --dump same.json \
    || fail "the visit that lets $thing go and lifts it"
  read -r holder _ <<< "$(where same.json "$thing")"
  [ "$holder" != S_desk3_up ] || fail "in the same visit a finger lifts $thing off the worktop"
done
echo "zvhome worktop stand: ok"
