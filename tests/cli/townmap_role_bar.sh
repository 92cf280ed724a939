# A character sent to the town map comes back. In the supermarket, bar child 4 holding drink 72
# is dragged from the open bar through the open back door: the game goes to the hub and the
# child is written to the town map. The town map shows it with its drink and has the role bar,
# as every place; a finger takes the child into the open bar. The child is then in the bar's
# record once and in no other store, and drink 72 is in the town as often as the supermarket's
# table has it, one of them in the child's hand: right after (the stores as a dump shows them)
# and at the next start.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
store_counter
cat > play.txt <<'S'
wait 0.5
tap 60 60
wait 1
dragnode R_child@4 300 250 0.6
wait 1.5
tap 60 60
wait 1
dragnode D_drinks@72#6 R_child@4 0.6
wait 1.5
tap 60 60
wait 1
dragnode R_child@4 500 60 0.6
wait 1.5
tap 60 60
wait 1
scroll -6576
wait 0.5
tap 60 60
wait 1
tapnode S_backdoor
wait 0.3
dragnode R_child@4 880.2 336.2 0.5
wait 3
dump hub.json
enter townmap {}
wait 1
dump map.json
tap 60 60
wait 1
dragnode R_child@4 500 60 0.5
wait 1
dump taken.json
S
"$TOWN" --headless --data data --enter supermarket --params '{"nowIndex":1}' --script play.txt --frames 10 --strict \
  --dump play.json 2> play.err || { tail play.err >&2; fail "the play ended badly"; }
"$TOWN" --headless --data data --enter supermarket --params '{"nowIndex":1}' --frames 10 --strict \
  --dump next.json 2> next.err || { tail next.err >&2; fail "the next start ended badly"; }

json hub.json 'assert d["scene"]["name"] == "select", d["scene"]' || fail "the back door did not lead to the hub"
json map.json '
child = [n for n, p in walk(d["nodes"]) if n["node"] == "R_child" and n.get("tag") == 4]
assert len(child) == 1, child
assert [n for n, p in walk(child[0]) if n["node"] == "D_drinks" and n.get("tag") == 72], "shown without its drink"
' || fail "the town map shows the child once, with its drink"
py "
want = table('$ROOT/markets/market_supermarket/app/supermarket/Config.json', 'D_drinks', '72')
now = (dumped('taken.json', 'R_child', '4'), dumped('taken.json', 'R_child', '4', 'ROLE_BAR_ROLES'),
       dumped('taken.json', 'D_drinks', '72'), dumped('taken.json', 'D_drinks', '72', 'ROLE_BAR_ROLES'))
later = (count('data/storage.sqlite', 'R_child', '4'), inbar('data/storage.sqlite', 'R_child', '4'),
         count('data/storage.sqlite', 'D_drinks', '72'), inbar('data/storage.sqlite', 'D_drinks', '72'))
assert now == (1, 1, want, 1), ('child, in the bar, drinks, in the bar: at once', now, 'table', want)
assert later == (1, 1, want, 1), ('at the next start', later, 'table', want)
" || fail "the child taken into the bar on the town map is in the bar once, with its drink"
echo "town map role bar: ok"
