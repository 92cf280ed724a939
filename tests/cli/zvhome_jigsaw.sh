# The jigsaw box on the ground floor: a tap opens the jigsaw pop-up and the first picture is
# completed piece by piece from its bar; the pop-up then turns to the next picture by itself.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

# The bar's order is shuffled, so the top cell is tried on every place in turn: each round of
# twelve drags places at least the piece whose place it reaches; the others fall back into the
# bar. Place markers are tagged board x 100 + piece. A drag that starts steeper than sideways
# scrolls the bar instead, so the lowest right place (piece 12, at (617.7, 140.5) on screen) is
# aimed at 63 units to its upper left, within the snap distance of 100. The shuffle is seeded:
# the fifth round places the last piece, and a drag after it would find no piece under its finger.
{
  echo "tapnode S_puzzle"
  echo "wait 1"
  echo "dump open.json"
  for round in $(seq 1 5); do
    for piece in $(seq 101 111); do
      echo "dragnode PuzzlesItem#1 PuzzlesMove@$piece 0.2"
      echo "wait 0.15"
    done
    echo "dragnode PuzzlesItem#1 557.7 160.5 0.2"
    echo "wait 0.15"
  done
  echo "wait 2"
} > jigsaw.txt
"$TOWN" --headless --data data --enter zvhome --params '{"nowIndex":1}' --script jigsaw.txt \
  --dump done.json --strict || fail "the jigsaw script"
json open.json '
assert d["mainLayer"]["_popup"] == "PuzzlesPopup", d["mainLayer"]
assert d["mainLayer"]["_noTouch"] is True, d["mainLayer"]
' || fail "the box opens the jigsaw pop-up and blocks the place"
json done.json '
def find(n, name):
    if n["node"] == name: yield n
    for c in n["children"]: yield from find(c, name)
boards = list(find(d["nodes"], "PuzzlesBase"))
assert len(boards) == 5, len(boards)
first = next(b for b in boards if any(c["tag"] == 101 for c in b["children"]))
placed = [c for c in first["children"] if c["node"] == "PuzzlesMove" and c["visible"]]
assert len(placed) == 12, len(placed)
starts = [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"]
assert starts.count("sfx26116093") == 1, "one completion"
assert starts.count("sfx26116041") == 1, "one page turn to the next picture"
assert d["errors"] == 0, d["errors"]
' || fail "the first picture is complete and the next one comes in"
echo "zvhome jigsaw: ok"
