# The characters a place's table seats in its furniture (the bakery's baby in its baby chair, the
# nursery's babies in the bathtub, bed 2, baby car 2 and baby chairs 2 and 6) are in that
# furniture after a refresh and at the next start, each once; a character the child took out
# stays where it was put, and its furniture comes back empty.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# `seats DUMP PKG SID` prints "chain name" for every character of the saved list, the chain
# being the classes and tags of the entries it lies in.
cat > seats.py <<'EOF'
import json, sys
def seats(path, pkg, sid):
    out = []
    def walk(l, chain):
        for e in l:
            p = e.get("params") or {}
            if e["node"].startswith("R_"):
                out.append(("/".join(chain), str(p.get("name"))))
            walk(e.get("child", []), chain + ["%s@%s" % (e["node"], p.get("tag", 1))])
    walk(json.load(open(path))["savedLayouts"][pkg][sid]["1"], [])
    return sorted(out)
EOF
check() { python3 -c "import sys; sys.path.insert(0, '.'); from seats import *; $1"; }

printf 'wait 0.5\ntap 964 708\nwait 3\n' > refresh.txt
run_twice() {
  local name="$1" scene="$2" script="$3"
  "$TOWN" --headless --data "data-$name" --enter "$scene" --script "$script" --strict --dump "$name-1.json" \
    2> "$name-1.err" || { tail "$name-1.err" >&2; fail "$name: the refresh run ended badly"; }
  "$TOWN" --headless --data "data-$name" --enter "$scene" --frames 10 --strict --dump "$name-2.json" \
    2> "$name-2.err" || { tail "$name-2.err" >&2; fail "$name: the next start ended badly"; }
}

run_twice bakery bakery refresh.txt
for run in 1 2; do
  check "
s = seats('bakery-$run.json', 'bakery', '21')
assert s.count(('S_baby_chair@1', 'bakery22')) == 1 and len([x for x in s if x[1] == 'bakery22']) == 1, s
" || fail "bakery (run $run): its baby sits in its baby chair once after the refresh"
done

run_twice nursery Nursery refresh.txt
for run in 1 2; do
  check "
s = seats('nursery-$run.json', 'nursery', '12')
want = [('', '102'), ('', '146'), ('D_babycar@2', '23'), ('D_movechair@2', '148'), ('D_movechair@6', '147'),
        ('S_bathtub@1', '21'), ('S_bed1@2', '22')]
assert [x for x in s if x[1] in {w[1] for w in want}] == want, s
" || fail "nursery (run $run): its five babies stay in their furniture after the refresh"
done

# Taken out of its chair onto the floor before the refresh: it stays on the floor, once.
printf 'wait 0.5\ndragnode R_baby 512 150 0.6\nwait 1.5\n' > moved.txt
cat refresh.txt >> moved.txt
run_twice moved bakery moved.txt
for run in 1 2; do
  check "
s = seats('moved-$run.json', 'bakery', '21')
assert [x for x in s if x[1] == 'bakery22'] == [('', 'bakery22')], s
" || fail "bakery (run $run): a baby taken out of its chair stays where it was put"
done
echo "refresh seated: ok"
