# What a fixture takes away for good is used up, so the town's ledger counts it as gone, not as
# lost (both found by roaming monkeys). The mall's robot restaurant (floor 3): its tray return
# carries away what is put on it, and what passes the belt's end is used up. A plate
# with its food taken off the self-checkout onto the tray starts the belt, which carries it and
# the two plates already on it (each with a D_food@220) away. Counted over every store of the
# town at once and at the next start: the table's plates and foods less the three taken away,
# and the ledger (`--monkey 0 --strict`) finds nothing held nowhere both times.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
store_counter
config="$ROOT/markets/market_luxurymall/app/luxurymall/Config3.json"
printf 'scroll -3200\nwait 1\ndrag 681 400 470 400 0.6\nwait 12\n' > tray.txt
"$TOWN" --headless --data data-tray --enter luxurymall --params '{"nowIndex":3}' --script tray.txt \
  --monkey 0 --strict --dump tray.json 2> tray.err ||
  { grep LEDGER tray.err | head -8 >&2; fail "the ledger after the tray return: something held nowhere or twice"; }
json tray.json '
tray = [n for n, _ in walk(d["nodes"]) if n["node"] == "S_capture_area"]
assert len(tray) == 1, len(tray)
left = [c["node"] for c in tray[0]["children"] if c["node"].startswith("D_")]
assert not left, ("the tray return still holds", left)
' || fail "the tray return did not carry the plates away"
check() {
  py "
db = 'data-tray/storage.sqlite'
for cls, tag, gone in (('D_plate', '20', 3), ('D_food', '220', 2), ('D_food', '118', 1)):
    have, want = count(db, cls, tag), table('$config', cls, tag) - gone
    assert have == want, (cls, tag, 'in the stores', have, 'want', want)
" || fail "the stores after the tray return ($1)"
}
check "at once"
"$TOWN" --headless --data data-tray --enter luxurymall --params '{"nowIndex":3}' --monkey 0 --strict \
  --dump again.json 2> again.err ||
  { grep LEDGER again.err | head -8 >&2; fail "the ledger at the next start: something held nowhere or twice"; }
check "at the next start"
want=$(py "print(table('$config', 'D_plate', '20') - 3)")
json again.json "
plates = sum(1 for n, _ in walk(d['nodes']) if n['node'] == 'D_plate' and n['tag'] == 20)
assert plates == $want, (plates, $want)
" || fail "the floor at the next start does not show the plates left"
echo "tray return: ok"

# The bakery: the colour machine and the batter machine swallow a drink each (the shelf's two
# D_drinks@3): none is left in any store, at once and at the next start, and nothing is lost.
printf 'wait 0.5\ndragnode D_drinks@3 S_machine_color 0.6\nwait 2\ndragnode D_drinks@3 S_machine_charge 0.6\nwait 2\n' > machines.txt
for run in machines again; do
  "$TOWN" --headless --data data-bakery --enter bakery --params '{"nowIndex":1}' \
    $([ $run = machines ] && echo --script machines.txt) --monkey 0 --strict 2> "bakery-$run.err" ||
    { grep -E "LEDGER|line" "bakery-$run.err" | head -8 >&2; fail "the bakery's machines ($run): something held nowhere or twice"; }
  py "assert count('data-bakery/storage.sqlite', 'D_drinks', '3') == 0" || fail "a swallowed drink is still stored ($run)"
done
echo "bakery machines: ok"
