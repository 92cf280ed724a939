# What hangs holds nothing: a second stocking let go over the stocking of a full fireplace hook
# falls past it, and a garment let go over a stocking of the pegboard falls past it too.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > hang.txt <<'SCRIPT'
wait 0.5
dragnode D_normal@96#2 D_normal@96#1 0.5
wait 2
dragnode D_clothes@32 D_gift_bag@3 0.6
wait 2
SCRIPT
"$TOWN" --headless --data data --enter christmashouse --script hang.txt --dump hang.json
json hang.json "
lst = d['savedLayouts']['christmashouse']['32']['1']
def walk(l, path):
    for e in l:
        yield e, path
        yield from walk(e.get('child', []), path + [e['node']])
stockings = [p for e, p in walk(lst, []) if e['node'] == 'D_normal' and e['params'].get('tag') == 96]
assert sorted(stockings) == [[], ['S_fireplace', 'S_fireplace_empty']], stockings
clothes = [p for e, p in walk(lst, []) if e['node'] == 'D_clothes' and e['params'].get('tag') == 32]
# The garment carried over the pegboard lies on the floor; none hangs from the board or a stocking.
assert not any('S_plate' in p or 'D_normal' in p for p in clothes), clothes
assert clothes.count([]) == 1, clothes
assert not d['errors'], d['errors']
" || fail "the stocking and the garment fall past what hangs"
echo "christmashouse hanging: ok"
