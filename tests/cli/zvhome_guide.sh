# The home's newcomer guide: a first visit of the guide group at stage 1 is led from the
# opening act through the role bar and the sticker bar to the end; the next visit is ordinary.
source "$(dirname "$0")/lib.sh"
cd "$WORK"

cat > guide.txt <<'SCRIPT'
wait 6                            # opening act (4.57 s), then the role bar comes in (1 s)
dragnode R_adult 250 300 0.6      # two characters out of the role bar into the hall
wait 0.8
dragnode R_adult@3 330 300 0.6
wait 2                            # the drag part ends; the slide demonstration starts
tap 900 700                       # the first touch ends the character-bar step
tap 60 60                         # the role icon: the bar goes down
wait 2                            # 0.8 s to the sticker step, 0.8 s to its hand
dragnode StickerItem#1 R_child 0.6    # an emoji sticker on the own character
wait 1.5
dragnode StickerItem#9 R_child 0.6    # then a movement sticker
wait 1
SCRIPT
"$TOWN" --headless --data data --set MARKET_NEWUSER_GUIDE_STAGE=1 --set HOST_AB_USER_TYPE=1 \
  --enter zvhome --params '{"nowIndex":1}' --script guide.txt --dump guide.json
json guide.json '
assert d["mainLayer"]["class"] == "Mainb", d["mainLayer"]
assert d["errors"] == 0, d["errors"]
assert d["storage"].get("MARKET_ZVHOME_STICKER_GUIDE_DONE") is True, "done flag not in the common store"
assert any("finishStickerGuide] reason=\tcomplete" in l for l in d["log"]), "sticker step not completed"
assert not any("markZvhomeGuideDone] reason=\texitScene" in l for l in d["log"]), "ended by leaving"
texts = [e["args"][0] for e in d["analytics"] if e["name"] == "recordzvtwhm027"]
assert [t[:2] for t in texts] == ["1：", "2：", "3：", "4："], texts
' || fail "the guide runs to its end"

"$TOWN" --headless --data data --set MARKET_NEWUSER_GUIDE_STAGE=1 --set HOST_AB_USER_TYPE=1 \
  --enter zvhome --params '{"nowIndex":1}' --frames 30 --dump again.json
json again.json '
assert d["mainLayer"]["class"] == "Main", d["mainLayer"]
assert d["storage"].get("MARKET_ZVHOME_STICKER_GUIDE_DONE") is True
assert not any("ZvhomeMainb" in l for l in d["log"])
' || fail "the next visit opens the ordinary home"
echo "zvhome guide: ok"
