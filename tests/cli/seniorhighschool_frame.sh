# The school opens either floor from its tables with the first-run key and each floor's
# music; every table is checked; a vertical drag on the left of floor 1 opens floor 2 (not
# from the right part); a marker drawn across the whiteboard leaves its paper's picture, which
# the next run still names.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

"$TOWN" --headless --data data --enter seniorhighschool --frames 30 --dump one.json
json one.json '
def count(es): return sum(1 + count(e.get("child", [])) for e in es)
ml = d["mainLayer"]
assert ml["_nowIndex"] == 1 and ml["_sceneId"] == 61, ml
saved = d["savedLayouts"]["seniorhighschool"]["61"]["1"]
assert len(saved) == 42 and count(saved) == 302, (len(saved), count(saved))
assert d["storage"]["market_seniorhighschool_MARKET_FIRSET_ENTER_SCENE61"] == 1
assert any(r["id"] == "bgm26167001" and r["op"] == "start" for r in d["sounds"]["records"])
' || fail "floor 1 from its table with the first-run key and its music"
"$TOWN" --headless --data data --enter seniorhighschool --params '{"nowIndex":2}' --frames 30 --dump two.json
json two.json '
ids = [r["id"] for r in d["sounds"]["records"] if r["op"] == "start"]
assert d["mainLayer"]["_nowIndex"] == 2, d["mainLayer"]
assert "bgm26127001" in ids and "bgm26122001" in ids and "bgm26167001" not in ids, ids
' || fail "floor 2 with both club tracks"

set +e
"$TOWN" --check-layouts > check.txt
set -e
grep -q "market_seniorhighschool: 2/2 tables, 374 entries" check.txt || { cat check.txt >&2; fail "the school's tables"; }
later="S_vending_machine S_vending_machine_door S_vending_machine_screen S_model_console S_model_btn_turn S_model_btn_photo S_model_rocker S_model_screen S_model_printer S_model_cabinet S_model_table S_game_machine S_ice_desk S_computer S_clock S_front_desk S_computer_desk S_learn_desk S_desk_lamp S_desktop S_chair S_cabinet3_chair S_chair1 S_chair_top S_ladder S_top_light"
for c in $(awk '/^market_/ {s = ($1 == "market_seniorhighschool:")} s && /unknown class/ {print $NF}' check.txt | sort -u); do
  case " $later " in *" $c "*) ;; *) fail "unknown class $c";; esac
done

# Finger down over the left wall: floor 2 at the same x; from the right part nothing moves.
printf 'drag 60 620 60 120 0.5\nwait 2\n' > swipe.txt
"$TOWN" --headless --data swipe --enter seniorhighschool --script swipe.txt --dump swiped.json
json swiped.json 'assert d["mainLayer"]["_nowIndex"] == 2 and d["strip"]["x"] == 0, (d["mainLayer"], d["strip"])' \
  || fail "a vertical drag at x 0 opens floor 2"
"$TOWN" --headless --data swipe2 --enter seniorhighschool --params '{"nowBgPoint":[-2300,0]}' --script swipe.txt --dump stay.json
json stay.json 'assert d["mainLayer"]["_nowIndex"] == 1 and d["strip"]["x"] == -2300, (d["mainLayer"], d["strip"])' \
  || fail "the drag at x -2300 keeps floor 1"

# A marker drawn across the whiteboard's paper; the next run starts from its picture.
printf 'dragnode D_pen@9 40 300 1\nwait 1\n' > draw.txt
"$TOWN" --headless --data draw --enter seniorhighschool --script draw.txt --dump drawn.json
"$TOWN" --headless --data draw --enter seniorhighschool --frames 30 --dump again.json
for f in drawn.json again.json; do
  json $f '
import os
def papers(es):
    for e in es:
        if e["node"] == "S_white_paper": yield e
        yield from papers(e.get("child", []))
tex = [p["params"].get("imgTexture") for p in papers(d["savedLayouts"]["seniorhighschool"]["61"]["1"])]
assert tex[0] and "/seniorhighschool/sdrawpaper/" in tex[0] and tex[0].endswith(".png"), tex
assert os.path.exists(tex[0]), tex[0]
' || fail "the drawing is kept ($f)"
done
echo "seniorhighschool frame: ok"
