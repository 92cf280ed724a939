# The hub's capsule machine: two draws with two tickets leave the cycle at position 2, no
# ticket, one bead and at most one kept gift, and the pop-up closes by itself; the next run
# keeps those values (no new tickets); without a ticket the switch refuses and the pop-up goes.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

find_py='
def find(n, name):
    if n is None: return
    if n["node"] == name: yield n
    for c in n.get("children", []): yield from find(c, name)
'
"$TOWN" --headless --data hub --enter select --frames 10 --dump hub.json
json hub.json "
$find_py
assert len(list(find(d['nodes'], 'EggMachine'))) == 1, 'no EggMachine on the hub'
assert d['storage']['NUMBER_LUCKY_DRAWS'] == 3, d['storage']
" || fail "the hub shows the machine and a first run has three tickets"

# The switch of the front frame lies at (603, 96) on the screen.
cat > draws.txt <<'SCRIPT'
tapnode EggMachine
wait 1
tap 603 96
wait 11
tap 603 96
wait 16
SCRIPT
"$TOWN" --headless --data draws --enter select --set NUMBER_LUCKY_DRAWS=2 --script draws.txt --dump draws.json
json draws.json "
$find_py
st = d['storage']
assert st['LUCKY_DRAWS_NUM'] == 2 and st['NUMBER_LUCKY_DRAWS'] == 0 and st['CASH_MONEY'] == 1, st
assert len(st.get('CASH_GIFT_INFO', [])) <= 1, st.get('CASH_GIFT_INFO')
assert sum(e['name'] == 'recordzvtwmk005' for e in d['analytics']) == 2, d['analytics']
assert not list(find(d['nodes'], 'PopupEgg')), 'the pop-up is still open'
assert d['errors'] == 0
" || fail "two draws: position 2, no ticket, one bead, the pop-up closed"

"$TOWN" --headless --data draws --enter select --frames 10 --dump again.json
json again.json "
st = d['storage']
assert st['NUMBER_LUCKY_DRAWS'] == 0 and st['LUCKY_DRAWS_NUM'] == 2 and st['CASH_MONEY'] == 1, st
" || fail "the next run keeps the spent tickets and the cycle position"

cat > refuse.txt <<'SCRIPT'
tapnode EggMachine
wait 1
tap 603 96
wait 0.3
dump refusing.json
wait 0.7
SCRIPT
"$TOWN" --headless --data refuse --enter select --set NUMBER_LUCKY_DRAWS=0 --script refuse.txt --dump refused.json
json refusing.json "
$find_py
assert list(find(d['nodes'], 'PopupEgg')), 'the pop-up closed too early'
" || fail "the pop-up waits before it closes"
json refused.json "
$find_py
assert any(r['id'] == 'sfx26103106' and r['op'] == 'start' for r in d['sounds']['records']), 'no refusal sound'
assert not list(find(d['nodes'], 'PopupEgg')), 'the pop-up is still open'
assert d['storage']['NUMBER_LUCKY_DRAWS'] == 0
" || fail "no ticket: refusal sound and the pop-up gone a second later"
echo "mall capsule: ok"
