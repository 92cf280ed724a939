# One board game on the upper floor played to the finish: the carpet opens it, the board is
# tapped whenever a hand is out, a piece reaches the flag and the game closes by itself.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

{
  echo "tapnode S_monopoly"
  echo "wait 1.5"
  echo "dump open.json"
  # A tap every second: taps while a hand is not out do nothing.
  for i in $(seq 1 150); do echo "tap 512 400"; echo "wait 1"; done
} > play.txt
"$TOWN" --headless --seed 3 --data data --enter zvhome --script play.txt --dump end.json --strict \
  || fail "the board game script"
json open.json '
assert d["mainLayer"]["_popup"] == "MonopolyPopup", d["mainLayer"]
assert d["mainLayer"]["_noTouch"] is True, d["mainLayer"]
' || fail "the carpet opens the board game and blocks the place"
json end.json '
wins = [l for l in d["log"] if l.startswith("[MONOPOLY] player")]
assert len(wins) == 1, wins
starts = [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"]
assert starts.count("sfx26116077") + starts.count("sfx26116076") == 1, "one finish sound"
assert starts.count("sfx26116072") >= 4, starts.count("sfx26116072")
assert starts.count("sfx26106066") == 1, "closed once"
assert d["mainLayer"]["_popup"] is None and d["mainLayer"]["_noTouch"] is False, d["mainLayer"]
assert d["errors"] == 0, d["errors"]
' || fail "a piece reaches the finish and the game closes"
echo "zvhome board: ok"
