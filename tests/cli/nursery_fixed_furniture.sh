# The nursery's fixed furniture (the feeding corner's three baby chairs and the toy basket, which
# are never picked up) gives what it holds to a finger: a child seated in chair 3 and an adult
# seated in chair 1 are lifted out by their bodies, in that visit and at the next start; a
# pacifier let go over chair 3 rests on it and is taken again; the baby of chair 2 let go where it
# sits sits there again, and a food let go where it lies stays on its plate, and at the next start
# the baby is lifted out of its chair; the basket's ball let go where it lies stays in the basket,
# its toy is lifted out, and at the next start the ball is too.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# At strip x -3506 chair 3 stands at screen x 446; at -3200 chair 1 at 301 and chair 2 at 529.
cat > first.txt <<'S'
wait 1
scroll -3506
wait 0.5
tap 60 60
wait 1
dragnode R_child@2 600 400 0.5
wait 1.5
tap 60 60
wait 1
dragnode R_child@2 462 160 0.5
wait 1.5
dump child-seated.json
drag 446 120 600 200 0.6
wait 1.5
dump child-lifted.json
dragnode R_child@2 462 160 0.5
wait 1.5
dragnode D_nipple#1 479 60 0.5
wait 1.5
dragnode D_food@45 D_food@45 0.4
wait 1.5
scroll -3200
wait 0.5
tap 60 60
wait 1
dragnode R_adult@2 600 400 0.5
wait 1.5
tap 60 60
wait 1
dragnode R_adult@2 293.9 265.5 0.5
wait 1.5
drag 301 150 600 200 0.6
wait 1.5
dump adult-lifted.json
dragnode R_adult@2 293.9 265.5 0.5
wait 1.5
drag 538 150 538 150 0.3
wait 1.5
dragnode D_ball@4 D_ball@4 0.4
wait 1.5
dragnode D_toy@43 512 420 0.5
wait 1.5
dump first.json
S
cat > next.txt <<'S'
wait 1
dump built.json
scroll -3506
wait 0.5
drag 446 120 600 200 0.6
wait 1.5
drag 479 166 700 200 0.6
wait 1.5
scroll -3200
wait 0.5
drag 301 150 150 200 0.6
wait 1.5
drag 529 150 700 200 0.6
wait 1.5
dragnode D_ball@4 512 420 0.5
wait 1.5
dump next.json
S
"$TOWN" --headless --data data --enter Nursery --script first.txt --strict || fail "the first run"
# Built from that save, everything rests where a finger reaches it.
"$TOWN" --headless --data data --enter Nursery --check-reach > reach.jsonl ||
  { grep -E '"allowed": ?false' reach.jsonl | head -5 >&2; fail "the reach sweep on the first run's save"; }
"$TOWN" --headless --data data --enter Nursery --script next.txt --strict || fail "the next run"

# `holders FILE`: for the child and adult of tag 2 outside the role bar, the pacifiers that no
# baby holds, the babies of chair 2, the food of tag 45 and the basket's ball and toy,
# "CLASS@TAG:HOLDER@TAG".
holders() {
  json "$1" '
out = []
for n, p in walk(d["nodes"]):
    if not p or p["node"] in ("RoleScrollview", "RoleBar"): continue
    h = "%s@%s" % (p["node"], p["tag"])
    if (n["node"] in ("R_child", "R_adult") and n["tag"] == 2) or (n["node"] == "D_food" and n["tag"] == 45) \
       or (n["node"] == "D_nipple" and p["node"] not in ("R_baby", "PartNode")) \
       or (n["node"] == "R_baby" and h == "D_movechair@2") \
       or (n["node"], n["tag"]) in (("D_ball", 4), ("D_toy", 43)):
        out.append("%s@%s:%s" % (n["node"], n["tag"], h))
print(" ".join(sorted(out)))'
}
expect() {
  local got
  got="$(holders "$1")"
  for want in "${@:2}"; do
    case " $got " in *" $want "*) ;; *) fail "$1: no $want in: $got" ;; esac
  done
}
refuse() {
  local got
  got="$(holders "$1")"
  for bad in "${@:2}"; do
    case " $got " in *" $bad "*) fail "$1: still $bad: $got" ;; esac
  done
}
expect child-seated.json R_child@2:D_movechair@3
expect child-lifted.json R_child@2:Strip@-1
expect adult-lifted.json R_adult@2:Strip@-1
for f in first built; do
  expect $f.json R_child@2:D_movechair@3 R_adult@2:D_movechair@1 D_nipple@1:D_movechair@3 R_baby@1:D_movechair@2 \
    D_food@45:D_plate@3 D_ball@4:D_basket@11
done
expect first.json D_toy@43:Strip@-1
expect next.json R_child@2:Strip@-1 R_adult@2:Strip@-1
refuse next.json D_nipple@1:D_movechair@3 R_baby@1:D_movechair@2 D_ball@4:D_basket@11
echo "nursery fixed furniture: ok"
