# The first DIY room's newcomer guide for a first-time player of the guide group at stage 2:
# the gift box opens by itself, the design button is tapped, and the first sofa is dragged out
# of the item bar, which ends the guide. The default living-room sofa is gone from the saved
# layout, the done keys are stored, and the next run plays without any guide step.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
GUIDE=(--set MARKET_NEWUSER_GUIDE_STAGE=2 --set HOST_AB_USER_TYPE=1)

printf 'wait 12\ntap 964 618\nwait 1.5\ndragnode DiyContentItem 500 420 1\nwait 1\n' > guide.txt
"$TOWN" --headless --data data "${GUIDE[@]}" --enter diyroom --script guide.txt --dump g1.json
json g1.json '
st = d["storage"]
for k in ("MARKET_DIYROOM_BOX_GUIDE_DONE", "MARKET_DIYROOM_SOFA_GUIDE_DONE", "MARKET_BOTTOM_GUIDE_INTRO_DONE",
          "MSNICURS_HAD_FIRST_TOUCHED"):
    assert st.get("market_diyroom_" + k) is True, k
assert st.get("market_diyroom_MARKET_DIYROOM_BOX_GUIDE_PENDING") is False
log = [l for l in d["log"] if l.startswith("[GUIDE_TRACE][DiyroomMainb:")]
for step in ("moveToFirstScreen", "startDesignButtonGuide", "startSofaItemGuide] hole ready", "sofaTouchCallback",
             "restoreGuideFixedBarsAfterDiyroomGuide] reason=finishDiyroomSofaGuide"):
    assert any(step in l for l in log), (step, log)
lst = d["savedLayouts"]["diyroom"]["30"]["1"]
sofas = [e["params"] for e in lst if e["node"] == "S_sofa"]
assert not [p for p in sofas if p["position"] == [1685, 40]], sofas
# The sofa the child dragged out is a piece of the place now.
assert [p for p in sofas if p.get("tag") == 1 and p.get("isDiyroom")], sofas
names = [a["name"] for a in d["analytics"]]
assert names[:2] == ["recordzvtwhm027", "recordGuideMoudleBegin"], names
assert d["errors"] == 0
' || fail "the guide leads from the box to the first sofa and stores its keys"

"$TOWN" --headless --data data "${GUIDE[@]}" --enter diyroom --frames 120 --dump g2.json
json g2.json '
assert not [l for l in d["log"] if l.startswith("[GUIDE_TRACE]")], "a guide step ran again"
assert d["analytics"][0]["args"] == ["5：DIY建筑进入引导"]
assert d["mainLayer"]["_noTouch"] is False
assert d["errors"] == 0
' || fail "the finished guide does not come back"
# Random taps and drags while the guide runs: no sanitizer report, no script error.
set +e
"$TOWN" --headless --data data-m "${GUIDE[@]}" --seed 3 --enter diyroom --monkey 1500 --strict --dump m.json 2> m.err
rc=$?
set -e
if grep -qE "ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:" m.err; then
  head -40 m.err >&2
  fail "sanitizer report during the guide monkey"
fi
[ $rc -eq 0 ] || { tail -20 m.err >&2; fail "the guide monkey ended with exit code $rc"; }
json m.json '
assert d["errors"] == 0 and not [l for l in d["log"] if l.startswith("[ERROR]")]
assert any(l.startswith("[GUIDE_TRACE][DiyroomMainb:moveToFirstScreen]") for l in d["log"])
' || fail "errors reached the hook during the guide monkey"
echo "diy guide: ok"
