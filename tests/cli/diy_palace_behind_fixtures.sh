# The undersea palace: a character let go over a wall lamp's light (floor 1) or over the fish
# flags of the banner pole (floor 2) falls to the floor with its head behind the light or a flag;
# a finger on its head lifts it, in the visit and at the next start.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
S="--set HOST_FESTIVAL=none"

head_at() {  # the screen point of the head of CLASS@2 in a dump, or nothing
  json "$1" "
for n, p in walk(d['nodes']):
    if n['node'] == '$2' and n['tag'] == 2 and p['node'] == 'Strip':
        h = next(c for c in n['children'] if c.get('category') == 'head')
        print(round(h['world'][0]), round(h['world'][1]))"
}
where() {  # strip x and y of CLASS@2's foot, rounded
  json "$1" "print(*[round(v) for n, p in walk(d['nodes']) if n['node'] == '$2' and n['tag'] == 2 and p['node'] == 'Strip' for v in n['position']])"
}

# Floor, character, strip x, let-go point: the lamp (tag 3 at x 5302, its light hanging below
# y 513.6) and the lower flag (on the pole at x 3294, flag tag 2 at y 375 to 435, left of the
# balcony seat in front of its right part).
for row in "1 R_adult -5000 302 503" "2 R_child -3000 301 420"; do
  read -r f role sx gx gy <<< "$row"
  P="{\"nowIndex\":$f}"
  drop="wait 1.5
scroll $sx
wait 1
tap 60 60
wait 1
dragnode $role@2 $gx $gy
wait 2
tap 60 60
wait 1"
  printf '%s\ndump fell-%s.json\n' "$drop" "$f" > drop-$f.txt
  "$TOWN" --headless --data data-$f $S --enter diypalace --params "$P" --script drop-$f.txt --strict \
    || fail "floor $f: the drop run"
  read -r hx hy <<< "$(head_at fell-$f.json $role)"
  [ -n "$hx" ] || fail "floor $f: $role stands on the strip after the drop"
  [ "$hy" -lt 520 ] && [ "$hy" -gt 380 ] || fail "floor $f: $role's head is behind the fixture: $hy"
  fell="$(where fell-$f.json $role)"
  # In the visit (the same drop, deterministic, on a fresh folder) and at the next start, a drag
  # from its head carries it 200 units to the left.
  printf '%s\ndrag %s %s %s %s 0.6\nwait 2\ndump visit-%s.json\n' \
    "$drop" "$hx" "$hy" "$((hx - 200))" "$hy" "$f" > visit-$f.txt
  "$TOWN" --headless --data data-visit-$f $S --enter diypalace --params "$P" --script visit-$f.txt \
    --strict || fail "floor $f: the visit's lift run"
  [ "$(where visit-$f.json $role)" != "$fell" ] \
    || fail "floor $f: a finger on the head of $role behind the fixture lifts it"
  printf 'wait 1.5\nscroll %s\nwait 1\ndrag %s %s %s %s 0.6\nwait 2\ndump next-%s.json\n' \
    "$sx" "$hx" "$hy" "$((hx - 200))" "$hy" "$f" > next-$f.txt
  "$TOWN" --headless --data data-$f $S --enter diypalace --params "$P" --script next-$f.txt \
    --strict || fail "floor $f: the next start"
  [ "$(where next-$f.json $role)" != "$fell" ] \
    || fail "floor $f: at the next start a finger on the head of $role behind the fixture lifts it"
done
echo "diy palace behind fixtures: ok"
