/*
 * Runs the new-user guide of the room on top of its ordinary main layer. The guide goes from a
 * gift box that throws out the furniture, through a white flash and a pan over the strip, to a tap
 * on the design button and then on the first sofa in the content bar. Each step starts the next
 * through delayed actions wrapped by `alive`, while `_noTouch` and `_keepDiyroomGuideTouchLocked`
 * hold ordinary touch back. Steps that find the DIY UI or bar missing end in
 * `finishDiyroomSofaGuide`, which records the guide as done and opens touch again.
 */
#include "app/diyroom/layer/MainbLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "host/bar/fixed_bars.h"
#include "host/diy/diyroom_tool.h"
#include "host/layers/base_button_layer.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/storage.h"
#include "host/tools/display.h"
#include "host/tools/guide_tool.h"
#include "host/tools/query.h"
#include "host/tools/tool.h"

namespace town::diyroom {

namespace {

constexpr const char* kTrace = "[GUIDE_TRACE][DiyroomMainb:";
constexpr float kStepDelay = 1 / 60.f;

// Handles and casts in this code can yield null, and a node can be gone while its pointer is still
// held, so both are tested before use.
bool isLive(const Node* n) { return n && !isNodeGone(n); }

// The type test comes first, so a missing or text value does not match a number.
bool isNumber(const Value& v, double n) { return v.isNumber() && v.asNumber() == n; }

// One trace line: the parts joined as they come.
template <class... Parts>
void trace(const std::string& op, const Parts&... parts) {
  // kTrace leaves its bracket open; the operation name and "]" close it, as in
  // "[GUIDE_TRACE][DiyroomMainb:moveToFirstScreen]".
  std::string line = std::string(kTrace) + op + "]";
  ((line += logText(parts)), ...);
  releaseLog().write(std::move(line));
}

Value guideStage() { return globals.get("MARKET_NEWUSER_GUIDE_STAGE"); }

// A key with no stored value counts as false, that is, as a step not yet done.
bool stored(const char* key) { return ST.getBool(key).value_or(false); }

// The x of a layout position, when it has one.
std::optional<float> positionX(const Value& pos) {
  if (!pos.isTable()) return std::nullopt;
  // Two layouts are accepted: a list whose first item is x, or a table with an `x` field. The list
  // form wins when both are there.
  if (pos.size() >= 1 && pos.at(0).isNumber()) return float(pos.at(0).asNumber());
  if (pos.get("x").isNumber()) return float(pos.get("x").asNumber());
  return std::nullopt;
}

// Black (or white) rectangle of opacity `opacity`, centred on its position.
std::shared_ptr<LayerColor> plainMask(Size size, Color3 color, int opacity) {
  return U.loadNodeMask(NodeMaskParams{size, color, opacity});
}

}  // namespace

// ---------------- Frame ----------------

void MainbLayer::ctor(const Value& params) {
  // The lock and the hidden-bars flag are set already at construction, so they hold before the
  // entry transition ends and the guide proper begins.
  MainLayer::ctor(params);
  if (shouldRunDiyroomGuide()) {
    _guideHideFixedBars = true;
    _keepDiyroomGuideTouchLocked = true;
    _noTouch = true;
  }
}

// Wraps a callback so that it looks the layer up through a handle when it fires and does nothing
// if the layer has gone. Delayed steps go through this instead of capturing `this`; leaving the
// room in the middle of the guide then simply ends the chain.
std::function<void()> MainbLayer::alive(std::function<void(MainbLayer*)> fn) {
  Handle<Node> h(self());
  return [h, fn] {
    if (auto* l = dynamic_cast<MainbLayer*>(h.get()); l && !isNodeGone(l)) fn(l);
  };
}

BaseButtonLayer* MainbLayer::buttonLayer() const {
  MarketScene* sc = scene();
  return sc ? sc->getButtonLayer() : nullptr;
}

// Prefers the strip's own scale, then the global one, then 1. The result is above zero in each
// case, which matters because callers divide by it.
float MainbLayer::stripScale() const {
  if (_bg && _bg->getScaleX() > 0) return _bg->getScaleX();
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}

float MainbLayer::clampStripX(float x) const {
  if (!_bg) return x;
  // The two limits are sorted because std::clamp needs low <= high, and minX exceeds maxX when the
  // strip is narrower than the screen.
  return std::clamp(x, std::min(_bg->minX, _bg->maxX), std::max(_bg->minX, _bg->maxX));
}

// Looks at this layer's own handle first and falls back to the DIY frame of the current layer.
// Null means that no live UI exists, and callers must check for it.
DiyUi* MainbLayer::diyUi() const {
  auto* ui = dynamic_cast<DiyUi*>(_diyUi.get());
  if (!isLive(ui))
    if (auto* f = diyFrameOf(LifeTool.layer())) ui = dynamic_cast<DiyUi*>(f->_diyUi.get());
  return isLive(ui) ? ui : nullptr;
}

DiyContentBar* MainbLayer::diyContentBar() const {
  auto* bar = dynamic_cast<DiyContentBar*>(_diyContentBar.get());
  if (!isLive(bar))
    if (auto* f = diyFrameOf(LifeTool.layer())) bar = dynamic_cast<DiyContentBar*>(f->_diyContentBar.get());
  return isLive(bar) ? bar : nullptr;
}

// The guide runs for users of type 1 at the furniture stage whose sofa step is not stored. The box
// key plays no part here: a user who opened the box but left before the sofa still gets the guide.
// Storing the sofa key turns this false for good, and the touch locks that ask it give way too.
bool MainbLayer::shouldRunDiyroomGuide() const {
  if (NewOldUserTool.hasIsOldUserNoGuide() && NewOldUserTool.isOldUserNoGuide()) return false;
  if (!NewOldUserTool.available() || NewOldUserTool.getABUserType() != 1) return false;
  if (!isNumber(guideStage(), GUIDE_STAGE_FURNITURE_DIY)) return false;
  return !stored(GUIDE_DIYROOM_SOFA_DONE_KEY);
}

// Sets flags only; `lockDiyroomGuideTouch` also cancels touches in progress and stops a moving
// scene. This lighter form is used before the base's entry step has run.
void MainbLayer::prepareDiyroomGuideTouchLock() {
  _keepDiyroomGuideTouchLocked = true;
  _guideHideFixedBars = true;
  _noTouch = true;
}

void MainbLayer::lockDiyroomGuideTouch() {
  _keepDiyroomGuideTouchLocked = true;
  _noTouch = true;
  LifeTool.cancelActiveTouches();
  LifeTool.stopSceneMove();
}

void MainbLayer::unlockDiyroomGuideTouch() {
  _keepDiyroomGuideTouchLocked.reset();
  _noTouch = false;
}

bool MainbLayer::judgeLifeTouch() {
  // Both conditions are needed: a lock flag left set does not block touch once the guide is no
  // longer due. While it is due, each query locks again, so a flag cleared elsewhere in the
  // meantime does not let a touch through.
  if (_keepDiyroomGuideTouchLocked.value_or(false) && shouldRunDiyroomGuide()) {
    lockDiyroomGuideTouch();
    return false;
  }
  return MainLayer::judgeLifeTouch();
}

void MainbLayer::keepBaseDiyMaskFadeWithoutTouchUnlock() {
  Node* mask = _mask.get();
  if (!isLive(mask)) return;
  // The base would open touch when its mask has gone; the guide keeps it shut.
  mask->stopAllActions();
  // The mask still has to go, so a plain 0.2 second fade and removal take the place of the stopped
  // actions.
  mask->runAction(act::sequence({act::fadeOut(0.2), act::remove()}));
}

void MainbLayer::hideGuideFixedBarsForDiyroomGuide(const std::string& reason) {
  _guideHideFixedBars = true;
  if (FixedNode* f = fixedNodeOf(this); isLive(f)) f->hideAllIcons();
  _fixedNodeAppar.reset();
  _emojiBarAppar.reset();
  trace("hideGuideFixedBarsForDiyroomGuide", " reason=", reason, " stage=", guideStage());
}

// Acts only while the hidden flag is set and clears it first, so the calls from the guide's end
// and from leaving the room show the icons once between them.
void MainbLayer::restoreGuideFixedBarsAfterDiyroomGuide(const std::string& reason) {
  if (!_guideHideFixedBars.value_or(false)) return;
  _guideHideFixedBars.reset();
  if (FixedNode* f = fixedNodeOf(this); isLive(f)) f->showAllIcons();
  _fixedNodeAppar = true;
  _emojiBarAppar = true;
  trace("restoreGuideFixedBarsAfterDiyroomGuide", " reason=", reason, " stage=", guideStage());
}

void MainbLayer::onEnterTransitionFinish() {
  // Read once, so the steps before and after the base call agree. The lock is prepared before the
  // base runs and taken in full after it, because the base's mask would otherwise open touch.
  bool due = shouldRunDiyroomGuide();
  if (due) prepareDiyroomGuideTouchLock();
  MainLayer::onEnterTransitionFinish();
  if (due) {
    hideGuideFixedBarsForDiyroomGuide("onEnterTransitionFinish");
    keepBaseDiyMaskFadeWithoutTouchUnlock();
    lockDiyroomGuideTouch();
  }
  statsOP.recordzvtwhm027(Value("5：DIY建筑进入引导"));
  statsOP.recordGuideMoudleBegin("2：DIY建筑");
  auto first = alive([](MainbLayer* l) {
    Value stage = guideStage();
    // Stages up to 4 count as a first entry; a stage that is not a number does not.
    l->_isFirstEnter = stage.isNumber() && stage.asNumber() <= 4;
    if (l->shouldRunDiyroomGuide()) {
      l->lockDiyroomGuideTouch();
    } else {
      l->unlockDiyroomGuideTouch();
    }
    l->gameStart();
  });
  auto second = alive([](MainbLayer* l) {
    if (l->shouldRunDiyroomGuide()) l->startDiyroomNewUserGuide();
    else l->unlockDiyroomGuideTouch();
  });
  // The first callback settles the lock and starts the game at once; the second begins the guide
  // 0.24 seconds later and asks again whether it is due, since the state may have changed in
  // between.
  runAction(act::sequence({act::fn(first), act::delay(0.24), act::fn(second)}));
}

void MainbLayer::onExitTransitionStart() {
  statsOP.recordzvtwhm027(Value("6：DIY建筑完成"));
  statsOP.recordGuideMoudleEnd();
  restoreGuideFixedBarsAfterDiyroomGuide("onExitTransitionStart");
  MainLayer::onExitTransitionStart();
}

void MainbLayer::startDiyroomNewUserGuide() {
  if (auto* f = diyFrameOf(LifeTool.layer())) f->_isInNewUserGuide = true;
  hideGuideFixedBarsForDiyroomGuide("startDiyroomNewUserGuide");
  lockDiyroomGuideTouch();
  hideDiyUiForGuide();
  removeLivingRoomGuideSofa();
  // The stored box key decides where an interrupted guide resumes: without it the box is shown,
  // with it the strip slides to the living room in 0.1 seconds and the design button comes next.
  if (!stored(GUIDE_DIYROOM_BOX_DONE_KEY)) {
    startDiyroomBoxGuide();
  } else {
    moveToLivingRoom(alive([](MainbLayer* l) { l->startDesignButtonGuide(); }), 0.1f);
  }
}

// Takes the design button, its particle, its touch node, the content bar and the button layer out
// of play, so that none of them can be used during the box stage. `showDiyUiForGuide` brings the
// design button and its touch node back later.
void MainbLayer::hideDiyUiForGuide() {
  if (DiyUi* ui = diyUi()) {
    ui->stopGuide(true);
    ui->hideUi();
    ui->_canTouch = false;
    if (Node* p = ui->_particle.get(); isLive(p)) p->hide();
    if (DiyUiTouchNode* t = ui->_touchNode.get(); isLive(t)) t->_ignoreTouch = true;
  }
  if (DiyContentBar* bar = diyContentBar()) {
    bar->_canTouch = false;
    bar->quit({}, true);
  }
  if (BaseButtonLayer* b = buttonLayer()) b->hide();
}

void MainbLayer::removeLivingRoomGuideSofa() {
  if (_hasRemovedLivingGuideSofa || !_bg) return;
  // Set before the search, so there is one attempt per layer even when no sofa matches.
  _hasRemovedLivingGuideSofa = true;
  // The loop runs over a copy of the child list, so removing a node does not disturb the
  // iteration.
  std::vector<NodePtr> children = _bg->getChildren();
  for (auto& c : children) {
    auto* l = asLife(c.get());
    if (!isLive(l) || !l->_myInfo.isTable() || l->_myInfo.get("node").asString() != "S_sofa") continue;
    Value params = l->_myInfo.get("params");
    if (!isNumber(params.get("tag"), 1) || !isNumber(params.get("name"), 3)) continue;
    Value pos = params.get("position");
    if (!pos.isTable()) continue;
    // An unreadable position becomes NaN. Comparisons with NaN are false, so the negated range
    // test below skips such a node instead of removing it.
    Point p = pos.asPoint(Point(NAN, NAN));
    if (!(p.x >= 1600 && p.x <= 1760 && p.y <= 80)) continue;
    l->removeFromPlay();
    trace("removeLivingRoomGuideSofa", " remove default sofa for guide");
    return;
  }
}

float MainbLayer::getLivingRoomBgX() const {
  if (!_bg) return 0;
  float s = stripScale();
  // The two offsets are fractions of the screen width; times V.w and divided by the scale they
  // become strip units, which can be added to the room's centre. The return line then puts that
  // strip point at mid-screen, within the strip's limits.
  float c = GUIDE_LIVING_ROOM_CENTER_X +
            (GUIDE_LIVING_ROOM_EXTRA_SCREEN - GUIDE_LIVING_ROOM_LEFT_OFFSET_SCREEN) * V.w / s;
  return clampStripX(V.w_2 - c * s);
}

void MainbLayer::syncGuideFixedNode() {
  if (!_bg) return;
  Node* f = _bg->_fixedNode.get();
  if (!isLive(f)) return;
  float scale = float(globals.MARKET_BG_SCALE2());
  if (scale <= 0) scale = 1;
  // The fixed node rides on the strip, so it gets the opposite shift, in strip units, to stay put
  // on screen. A strip at x -500 with scale 2 puts it at 250.
  f->setPositionX(-_bg->getPositionX() / scale);
}

void MainbLayer::startGuideFixedNodeFollow() {
  // An earlier follower is stopped first, so one runs at a time. It is needed because the guide
  // moves the strip by actions, and the fixed node has to be corrected about once a frame while
  // they run.
  if (_guideFixedNodeFollowAct) stopAction(_guideFixedNodeFollowAct);
  auto tick = alive([](MainbLayer* l) { l->syncGuideFixedNode(); });
  _guideFixedNodeFollowAct = runAction(act::repeatForever(act::sequence({act::delay(kStepDelay), act::fn(tick)})));
}

void MainbLayer::stopGuideFixedNodeFollow() {
  if (_guideFixedNodeFollowAct) stopAction(_guideFixedNodeFollowAct);
  _guideFixedNodeFollowAct = 0;
  // One last correction covers the stretch moved since the final tick.
  syncGuideFixedNode();
}

// Slides the strip to the living room and then calls back. Without a strip the callback runs at
// once, so the guide goes on. Running strip actions are stopped first, or they would pull against
// the slide.
void MainbLayer::moveToLivingRoom(std::function<void()> cb, float time) {
  if (!_bg) {
    if (cb) cb();
    return;
  }
  _bg->stopAllActions();
  startGuideFixedNodeFollow();
  Point to(getLivingRoomBgX(), _bg->getPositionY());
  auto done = alive([cb](MainbLayer* l) {
    l->stopGuideFixedNodeFollow();
    if (cb) cb();
  });
  _bg->runAction(act::sequence({act::ease(act::moveTo(time, to), "sineout"), act::fn(done)}));
}

// Builds one "tap here" step from a spotlight hole, a pointing hand, a wall that swallows touches
// and a tap area. The caller passes its own two handles and a flag, so the box and design-button
// steps share this code. `clearGuideTapStep` must be called with the same three to undo it.
void MainbLayer::loadGuideTapStep(Point p, float hole, Size area, Handle<Node>& mask, Handle<Node>& help, TapFlag flag,
                                  std::function<void()> next) {
  Tool.loadFullMaskHole(MaskHoleParams{this, p, hole, false, Z_SPOTLIGHT, {}});
  GuideTool.loadClickHand(this, convertToNodeSpace(p), 0.2f);
  auto wall = plainMask(Size(V.w * 2, V.h * 2), Color3(0, 0, 0), 0);
  // The wall is centred on its position and twice V.w by V.h in size, so from the origin it
  // reaches -V.w to V.w and still covers the whole screen.
  wall->setPosition(0, 0);
  wall->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_SWALLOWS); }, nullptr, nullptr, nullptr});
  addChild(wall, Z_TOUCH_WALL);
  mask = Handle<Node>(wall);
  auto tapArea = plainMask(area, Color3(0, 0, 0), 0);
  tapArea->setPosition(convertToNodeSpace(p));
  Handle<Node> h(self());
  tapArea->bindTouch({[h, flag, next](float, float, const Touches&) {
                        auto* l = dynamic_cast<MainbLayer*>(h.get());
                        // The flag lets one tap through; further taps are swallowed without
                        // planning `next` a second time.
                        if (!l || isNodeGone(l) || (l->*flag).value_or(false)) return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                        l->*flag = true;
                        // `next` clears this step and so removes the node whose handler is
                        // running; the short delay lets the handler return first.
                        l->plan(next, kStepDelay);
                        return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                      },
                      nullptr, nullptr, nullptr});
  addChild(tapArea, Z_TAP_AREA);
  help = Handle<Node>(tapArea);
}

// Removes the pieces and resets handles and flag, so calling it when nothing is shown does no
// harm. The buttons are hidden again because the guide is still going on.
void MainbLayer::clearGuideTapStep(Handle<Node>& mask, Handle<Node>& help, TapFlag flag) {
  Tool.removeFullMaskHole(this);
  if (Node* m = mask.get(); isLive(m)) m->remove();
  if (Node* t = help.get(); isLive(t)) t->remove();
  mask.reset();
  help.reset();
  (this->*flag).reset();
  GuideTool.removeClickHand(this);
  if (BaseButtonLayer* b = buttonLayer()) b->hide();
}

void MainbLayer::finishDiyroomSofaGuide() {
  // Many paths end here, among them failed steps, so only the first call does the work.
  if (_sofaGuideFinished) return;
  _sofaGuideFinished = true;
  clearSofaItemGuideTouch();
  if (DiyContentBar* bar = diyContentBar()) {
    GuideTool.removeHand(bar);
    bar->_changeLock = false;
    bar->_moveLock = false;
    bar->_canTouch = true;
    bar->isScroll = true;
    bar->_guideLockAutoScroll = false;
  }
  // The sofa key is written before touch opens: from then on `shouldRunDiyroomGuide` is false, and
  // `judgeLifeTouch` cannot lock the room again.
  ST.setBool(GUIDE_DIYROOM_SOFA_DONE_KEY, true);
  ST.setBool(GUIDE_BOTTOM_UI_INTRO_DONE_KEY, true);
  ST.setBool(GUIDE_FIRST_TOUCHED_KEY, true);
  if (auto* f = diyFrameOf(LifeTool.layer())) f->_isInNewUserGuide = false;
  restoreGuideFixedBarsAfterDiyroomGuide("finishDiyroomSofaGuide");
  _keepDiyroomGuideTouchLocked.reset();
  _noTouch = false;
  if (DiyUi* ui = diyUi()) ui->_canTouch = true;
  if (BaseButtonLayer* b = buttonLayer()) b->show();
}

// ---------------- Box stage ----------------

Point MainbLayer::getGuideBoxFocusPos() const {
  if (_bg)
    for (auto& c : _bg->getChildren()) {
      auto* l = asLife(c.get());
      if (!l || !l->_myInfo.isTable() || l->_myInfo.get("node").asString() != GUIDE_BOX_FOCUS_NODE) continue;
      Value params = l->_myInfo.get("params");
      Value pos = params.get("position");
      if (!isNumber(params.get("tag"), GUIDE_BOX_FOCUS_TAG) || !pos.isTable()) continue;
      return pos.asPoint(Point(GUIDE_BOX_FOCUS_FALLBACK_X, GUIDE_BOX_FOCUS_FALLBACK_Y));
    }
  return Point(GUIDE_BOX_FOCUS_FALLBACK_X, GUIDE_BOX_FOCUS_FALLBACK_Y);
}

float MainbLayer::getBgXByFocusPos(Point p) const {
  if (!_bg) return 0;
  // With half a screen of 960, scale 1 and a focus at x 1500, the strip goes to 960 - 1500 = -540,
  // unless a strip limit stops it earlier.
  return clampStripX(V.w_2 - p.x * stripScale());
}

void MainbLayer::moveToFirstScreen() {
  if (!_bg) return;
  Point focus = getGuideBoxFocusPos();
  _bg->stopAllActions();
  // The strip is set in place without motion, so a single correction of the fixed node is enough
  // and no follower is started.
  _bg->setPositionX(getBgXByFocusPos(focus));
  syncGuideFixedNode();
  trace("moveToFirstScreen", " focus_node=", GUIDE_BOX_FOCUS_NODE, " focus_pos=", focus.x, focus.y,
        " bgX=", _bg->getPositionX());
}

bool MainbLayer::isFirstScreenGuideNode(LifeNode* node, float leftX, float rightX) const {
  if (!isLive(node) || !_bg || node == _bg->_fixedNode.get() || !node->_myInfo.isTable()) return false;
  Value pos = node->_myInfo.get("params").get("position");
  if (!pos.isTable()) return false;
  std::string cls = node->_myInfo.get("node").asString();
  // Surfaces and columns stay visible: they are the room itself, and only the furniture is to come
  // out of the box.
  if (cls == "S_texture" || cls == "S_column") return false;
  // The layout's x is preferred; the node's current x is used when the layout position holds no
  // number.
  float x = positionX(pos).value_or(node->getPositionX());
  return x >= leftX && x <= rightX;
}

std::vector<MainbLayer::HiddenNode> MainbLayer::collectFirstScreenGuideNodes() const {
  std::vector<HiddenNode> out;
  if (!_bg) return out;
  float s = stripScale();
  float left = -_bg->getPositionX() / s - GUIDE_FIRST_SCREEN_HIDE_BUFFER;
  float right = left + V.w / s + GUIDE_FIRST_SCREEN_HIDE_BUFFER;
  for (auto& c : _bg->getChildren()) {
    auto* l = asLife(c.get());
    if (!isFirstScreenGuideNode(l, left, right)) continue;
    // The record keeps each piece's state as it was before hiding. `revealFirstScreenGuideNodes`
    // restores from it, so it has to be taken before `hideFirstScreenGuideNodes` changes
    // visibility and touch.
    HiddenNode r;
    r.node = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(l->self()));
    r.point = l->getPosition();
    r.scaleX = l->getScaleX();
    r.scaleY = l->getScaleY();
    r.opacity = l->getOpacity();
    r.visible = l->isVisible();
    r.ignoreTouch = l->_ignoreTouch;
    out.push_back(r);
  }
  return out;
}

void MainbLayer::hideFirstScreenGuideNodes(const std::vector<HiddenNode>& list) {
  for (auto& r : list) {
    LifeNode* n = r.node.get();
    if (!isLive(n)) continue;
    n->stopAllActions();
    n->_ignoreTouch = true;
    n->hide();
  }
}

void MainbLayer::startDiyroomBoxGuide() {
  // The order is fixed: the strip must stand at the first screen before collecting, since the
  // collection reads its x, and the pieces must be collected before they are hidden.
  moveToFirstScreen();
  _boxGuideHiddenNodes = collectFirstScreenGuideNodes();
  hideFirstScreenGuideNodes(_boxGuideHiddenNodes);
  auto box = D.img("common/diybox.png");
  box->setPosition(V.w_2, GUIDE_BOX_POS_Y);
  box->setScale(0);
  addChild(box, Z_BOX);
  _diyroomGuideBox = Handle<Node>(box);
  box->runAction(act::sequence({act::ease(act::scaleTo(0.35, 1, 1), "backout"),
                                act::fn(alive([](MainbLayer* l) { l->loadBoxOpenGuide(); }))}));
}

void MainbLayer::loadBoxOpenGuide() {
  Node* box = _diyroomGuideBox.get();
  // With no box to tap, the step is treated as opened, so the guide cannot get stuck here.
  if (!isLive(box)) {
    openDiyroomGuideBox();
    return;
  }
  // The tap area is the box's shown size plus 80: a picture 300 wide at scale 1 gives 380, or 40
  // more on each side.
  Size area(box->getContentSize().width * box->getScaleX() + 80, box->getContentSize().height * box->getScaleY() + 80);
  loadGuideTapStep(box->worldpoint(), 0.09f, area, _boxGuideMask, _boxGuideHelp, &MainbLayer::_boxGuideTouchLocked,
                   alive([](MainbLayer* l) { l->openDiyroomGuideBox(); }));
  // Opens the box by itself if nobody taps. The tap and the timer both lead to
  // `openDiyroomGuideBox`, which lets only the first one through.
  _boxAutoOpenAct = runAction(act::sequence(
      {act::delay(GUIDE_BOX_AUTO_OPEN_TIME), act::fn(alive([](MainbLayer* l) { l->openDiyroomGuideBox(); }))}));
}

void MainbLayer::clearBoxGuideTouch() {
  clearGuideTapStep(_boxGuideMask, _boxGuideHelp, &MainbLayer::_boxGuideTouchLocked);
}

void MainbLayer::openDiyroomGuideBox() {
  if (_boxGuideOpened) return;
  _boxGuideOpened = true;
  lockDiyroomGuideTouch();
  // The timer is stopped here, since a tap may have come before it ran out.
  if (_boxAutoOpenAct) stopAction(_boxAutoOpenAct);
  _boxAutoOpenAct = 0;
  clearBoxGuideTouch();
  ST.setBool(GUIDE_DIYROOM_BOX_PENDING_KEY, false);
  // Stored before the furniture flies out, so leaving during the animation resumes at the living
  // room next time instead of showing the box again.
  ST.setBool(GUIDE_DIYROOM_BOX_DONE_KEY, true);
  globals.set("MARKET_DIYROOM_BOX_GUIDE_PENDING", Value(false));
  if (auto* box = dynamic_cast<Sprite*>(_diyroomGuideBox.get()); isLive(box)) {
    box->display("common/diybox_open.png");
    box->stopAllActions();
    box->runAction(act::sequence({act::scaleTo(0.12, 1.08f, 1.08f), act::scaleTo(0.1, 0.92f, 0.92f), act::fadeOut(0.2),
                                  act::remove()}));
  }
  // The rest of the box stage is chained: all pieces land, a short hold, the white flash, then the
  // pan to the living room.
  revealFirstScreenGuideNodes(alive([](MainbLayer* l) {
    l->runAction(act::sequence({act::delay(GUIDE_BOX_REVEAL_HOLD_TIME), act::fn(l->alive([](MainbLayer* m) {
                                  m->playDiyroomWhiteFlash(m->alive([](MainbLayer* k) { k->browseToLivingRoomGuide(); }));
                                }))}));
  }));
}

// Lets the hidden pieces fly from the box to their places, one after another, and calls back once
// when the last has landed. With nothing hidden the callback runs at once.
void MainbLayer::revealFirstScreenGuideNodes(std::function<void()> cb) {
  if (_boxGuideHiddenNodes.empty()) {
    if (cb) cb();
    return;
  }
  Node* box = _diyroomGuideBox.get();
  // The box is normally still fading here, so its own position is used; if it is gone, the point
  // where it was placed serves. The point is then turned into strip space, where the pieces live.
  Point world = isLive(box) ? box->worldpoint() : convertToWorldSpace(Point(V.w_2, GUIDE_BOX_POS_Y));
  Point start = _bg ? _bg->convertToNodeSpace(world) : world;
  struct Count {
    size_t landed = 0, total = 0;
    bool done = false;
    std::function<void()> cb;
  };
  // Shared by the landing callbacks, because they outlive this call. `done` keeps the final
  // callback to a single run.
  auto count = std::make_shared<Count>();
  count->total = _boxGuideHiddenNodes.size();
  count->cb = std::move(cb);
  auto land = [count] {
    if (++count->landed >= count->total && !count->done) {
      count->done = true;
      if (count->cb) count->cb();
    }
  };
  for (size_t i = 0; i < _boxGuideHiddenNodes.size(); ++i) {
    const HiddenNode r = _boxGuideHiddenNodes[i];
    LifeNode* n = r.node.get();
    if (!isLive(n)) {
      // A piece that has gone still counts as landed, or the total would not be reached and the
      // guide would stop. If every piece is gone, the callback runs from inside this loop.
      land();
      continue;
    }
    n->stopAllActions();
    n->setPosition(start);
    n->setScale(0.2f);
    n->setOpacity(255);
    n->show();
    n->_ignoreTouch = true;
    // Pieces start one stagger apart: the first at once, the third after two staggers.
    double wait = double(i) * GUIDE_FURNITURE_FLY_STAGGER;
    n->runAction(act::sequence(
        {act::delay(wait), act::spawn({act::scaleTo(GUIDE_FURNITURE_FLY_TIME, r.scaleX, r.scaleY),
                                       act::ease(act::jumpTo(GUIDE_FURNITURE_FLY_TIME, r.point, 120, 1), "sineOut")})}));
    // The landing is timed on the layer, so that a piece removed in flight still counts.
    runAction(act::sequence({act::delay(wait + GUIDE_FURNITURE_FLY_TIME), act::fn([r, land] {
                               if (LifeNode* m = r.node.get(); isLive(m)) {
                                 // The flight is stopped before the recorded state is put back, so
                                 // a late animation step cannot shift the piece again. A piece
                                 // that was invisible or deaf to touch before the guide becomes so
                                 // again.
                                 m->stopAllActions();
                                 m->setPosition(r.point);
                                 m->setScale(r.scaleX, r.scaleY);
                                 m->setOpacity(uint8_t(r.opacity));
                                 m->setVisible(r.visible);
                                 m->_ignoreTouch = r.ignoreTouch;
                               }
                               land();
                             })}));
  }
}

void MainbLayer::playDiyroomWhiteFlash(std::function<void()> cb) {
  // The flash goes on the scene when there is one, so it is not confined to this layer.
  Node* parent = scene();
  if (!parent) parent = this;
  auto flash = plainMask(Size(V.w * 2, V.h * 2), Color3(255, 255, 255), 0);
  flash->setPosition(V.w_2, V.h_2);
  parent->addChild(flash, Z_WHITE_FLASH);
  // The callback comes after the white has faded out again, and before the flash node removes
  // itself.
  flash->runAction(act::sequence({act::fadeTo(0.12, 255), act::delay(GUIDE_WHITE_FLASH_HOLD_TIME), act::fadeTo(0.22, 0),
                                  act::fn([cb] {
                                    if (cb) cb();
                                  }),
                                  act::remove()}));
}

void MainbLayer::browseToLivingRoomGuide() {
  if (!_bg) {
    startDesignButtonGuide();
    return;
  }
  lockDiyroomGuideTouch();
  _bg->stopAllActions();
  startGuideFixedNodeFollow();
  float y = _bg->getPositionY();
  float living = getLivingRoomBgX();
  auto done = alive([](MainbLayer* l) {
    l->stopGuideFixedNodeFollow();
    l->startDesignButtonGuide();
  });
  // Pans to the strip's far end at minX and back to the living room, giving a view of the whole
  // place. The fixed node follows until the last action stops it.
  _bg->runAction(act::sequence({act::ease(act::moveTo(GUIDE_BROWSE_PREVIEW_TIME, Point(_bg->minX, y)), "sineout"),
                                act::ease(act::moveTo(GUIDE_BROWSE_RETURN_TIME, Point(living, y)), "sineout"),
                                act::fn(done)}));
}

// ---------------- Design-button and sofa stage ----------------

DiyUi* MainbLayer::showDiyUiForGuide() {
  Node* holder = _diyUiEmpty.get();
  if (!diyUi() && isLive(holder)) DiyroomTool.loadDiyUi(this);
  if (!diyContentBar() && isLive(holder)) DiyroomTool.loadDiyContentUi(this);
  DiyUi* ui = diyUi();
  if (!ui) return nullptr;
  if (isLive(holder)) holder->show();
  ui->_isHide = true;
  ui->showUi();
  ui->show();
  ui->_canTouch = true;
  ui->_ignoreTouch = false;
  ui->_isHide = false;
  // Only the face shows: the button's own picture stays transparent.
  ui->setOwnOpacity(0);
  if (Sprite* face = ui->_content.get(); isLive(face)) {
    face->show();
    face->setOpacity(255);
  }
  if (DiyUiTouchNode* t = ui->_touchNode.get(); isLive(t)) {
    t->_ignoreTouch = false;
    t->show();
  }
  return ui;
}

Point MainbLayer::getDiyUiGuideScreenPos() const {
  float py = _bg ? _bg->_nowPy : 0;
  // With V.h 1080, a Y_OFFSET of 40 and `_nowPy` 0, y is 1080 - 150 - 20 = 910.
  return Point(getButtonX_Right(), V.h - 150 - float(globals.Y_OFFSET()) / 2 + py);
}

std::pair<Point, Rect> MainbLayer::getGuideNodeWorldCenter(Node* node) {
  if (!isLive(node)) return {Point(), Rect()};
  Rect r = node->getBoundingBoxWorld();
  // A node without extent has no useful centre, so its world point is returned instead.
  if (r.size.width > 0 && r.size.height > 0) return {r.center(), r};
  return {node->worldpoint(), r};
}

void MainbLayer::startDesignButtonGuide() {
  // The guide may arrive here with the sofa step already stored; it then only cleans up.
  if (stored(GUIDE_DIYROOM_SOFA_DONE_KEY)) {
    finishDiyroomSofaGuide();
    return;
  }
  DiyUi* ui = showDiyUiForGuide();
  if (!ui) {
    finishDiyroomSofaGuide();
    return;
  }
  _noTouch = true;
  // The button itself stays shut: the tap area laid over it takes the tap and leads on to
  // `openDiyUiForSofaGuide`.
  ui->_canTouch = false;
  ui->_ignoreTouch = false;
  ui->show();
  if (BaseButtonLayer* b = buttonLayer()) b->hide();
  Point p = getDiyUiGuideScreenPos();
  Sprite* face = ui->_content.get();
  // Without a live face the target has no size, and the tap area shrinks to the margin alone.
  Size target = isLive(face) ? Size(face->getContentSize().width * face->getScaleX(),
                                    face->getContentSize().height * face->getScaleY())
                             : Size();
  bool faceVisible = isLive(face) && face->isVisible();
  trace("startDesignButtonGuide", " diyui_visible=", ui->isVisible(), " content_visible=", faceVisible,
        " guide_target=", ui->_categoryName.empty() ? ui->className() : ui->_categoryName, " ui_world=", p.x, p.y);
  loadGuideTapStep(p, GUIDE_DESIGN_HOLE_SIZE,
                   Size(target.width + GUIDE_TAP_AREA_MARGIN, target.height + GUIDE_TAP_AREA_MARGIN), _designGuideMask,
                   _designGuideHelp, &MainbLayer::_designGuideTouchLocked,
                   alive([](MainbLayer* l) { l->openDiyUiForSofaGuide(); }));
}

void MainbLayer::clearDesignButtonGuideTouch() {
  clearGuideTapStep(_designGuideMask, _designGuideHelp, &MainbLayer::_designGuideTouchLocked);
}

void MainbLayer::lockDiyContentAutoScrollForGuide() {
  DiyContentBar* bar = diyContentBar();
  if (!bar) return;
  // The flag goes up before the running scroll is stopped, so the lock already stands when it
  // ends.
  bar->_guideLockAutoScroll = true;
  bar->stopAutoScroll();
}

void MainbLayer::lockDiyContentTouchForSofaGuide() {
  DiyContentBar* bar = diyContentBar();
  if (!bar) return;
  // Blocked and not yet allowed: the bar waits in this state until the spotlight hole is ready in
  // `startSofaItemGuide`, which then sets the allow flag.
  bar->_diyroomSofaGuideBlockTouch = true;
  bar->_diyroomSofaGuideAllowTouch = false;
  bar->_canTouch = true;
}

void MainbLayer::openDiyUiForSofaGuide() {
  if (_hasOpenedSofaDiyUi) return;
  _hasOpenedSofaDiyUi = true;
  clearDesignButtonGuideTouch();
  DiyUi* ui = showDiyUiForGuide();
  if (!ui) {
    finishDiyroomSofaGuide();
    return;
  }
  lockDiyroomGuideTouch();
  ui->_canTouch = true;
  // The sofa category and group are named on both the UI and the bar before `uiEnter` runs, so
  // that its load can already be the sofa group and need not be repeated.
  ui->_guideDefaultItemId = GUIDE_SOFA_BAR_ID;
  ui->_guideDefaultGroupIndex = GUIDE_SOFA_GROUP_INDEX;
  lockDiyContentAutoScrollForGuide();
  lockDiyContentTouchForSofaGuide();
  DiyContentBar* bar = diyContentBar();
  if (bar) {
    bar->_id = GUIDE_SOFA_BAR_ID;
    bar->_pendingGroupIndex = GUIDE_SOFA_GROUP_INDEX;
    bar->_nowIndex = GUIDE_SOFA_GROUP_INDEX;
  }
  if (!ui->_isUiEnter) {
    DiyroomTool.openDIY(this);
    if (FixedNode* f = fixedNodeOf(this); isLive(f)) f->quitAllIcons();
    if (Node* p = ui->_particle.get(); isLive(p)) p->hide();
    if (Sprite* face = ui->_content.get(); isLive(face)) {
      face->display("common/diy/2.png");
      face->userData()["_status"] = 2;
    }
    // Tells `openSofaCategoryGuide` that `uiEnter` does the loading, so it may reuse that group.
    if (bar) bar->_diyroomSofaGuideUseUiEnterLoad = true;
    ui->uiEnter();
  }
  waitSofaGuideUiReady(GUIDE_UI_READY_TRIES);
}

void MainbLayer::waitSofaGuideUiReady(int retryCount) {
  DiyUi* ui = diyUi();
  DiyContentBar* bar = diyContentBar();
  // Polls until both UI and bar have entered. When the tries run out it goes on anyway, because
  // the next step checks for itself that both exist.
  if ((ui && ui->_isUiEnter && bar && bar->_isEnter) || retryCount <= 0) {
    openSofaCategoryGuide();
    return;
  }
  runAction(act::sequence({act::delay(GUIDE_WAIT_STEP), act::fn(alive([retryCount](MainbLayer* l) {
                             l->waitSofaGuideUiReady(retryCount - 1);
                           }))}));
}

void MainbLayer::openSofaCategoryGuide() {
  DiyUi* ui = diyUi();
  if (!ui || !diyContentBar()) {
    finishDiyroomSofaGuide();
    return;
  }
  ui->_canTouch = true;
  lockDiyContentAutoScrollForGuide();
  const DiyCategoryEntry* entry = ui->getItemsForId(GUIDE_SOFA_BAR_ID);
  // If the sofa category is not found by id, the second entry is taken, provided the list has at
  // least two.
  if (!entry && ui->_items.size() >= 2) entry = &ui->_items[1];
  if (entry) {
    lockDiyContentTouchForSofaGuide();
    if (entry->_index) ui->_nowIndex = *entry->_index;
  }
  runAction(act::sequence({act::delay(GUIDE_WAIT_STEP), act::fn(alive([](MainbLayer* l) {
                             DiyContentBar* bar = l->diyContentBar();
                             if (!bar) {
                               l->finishDiyroomSofaGuide();
                               return;
                             }
                             bar->_id = GUIDE_SOFA_BAR_ID;
                             l->lockDiyContentTouchForSofaGuide();
                             // Two ways lead to the item search. If `uiEnter` already loaded this
                             // very category and group, it is reused; otherwise the group is
                             // loaded and the bar entered first. The flag is cleared on use, so a
                             // later pass loads afresh.
                             if (bar->_diyroomSofaGuideUseUiEnterLoad && bar->_id == GUIDE_SOFA_BAR_ID &&
                                 bar->_nowIndex == GUIDE_SOFA_GROUP_INDEX) {
                               bar->_diyroomSofaGuideUseUiEnterLoad = false;
                               trace("openSofaCategoryGuide", " reuse sofa group loaded by uiEnter", " bar_id=", bar->_id,
                                     " group=", bar->_nowIndex, " lazy_finished=", bar->_guideLazyLoadFinished,
                                     " item_num=", bar->_itemNum);
                               l->waitFirstSofaGuideItemReady(GUIDE_SOFA_ITEM_TRIES);
                               return;
                             }
                             // The bar gets a handle of its own, since it can go while the layer
                             // lives on.
                             Handle<Node> hb(bar->self());
                             bar->loadGroupForGuide(GUIDE_SOFA_GROUP_INDEX, l->alive([hb](MainbLayer* m) {
                               auto* b = dynamic_cast<DiyContentBar*>(hb.get());
                               if (!isLive(b)) return;
                               trace("openSofaCategoryGuide", " loaded sofa group", " bar_id=", b->_id,
                                     " group=", GUIDE_SOFA_GROUP_INDEX, " item_num=", b->_itemNum);
                               b->enter(m->alive([](MainbLayer* k) { k->waitFirstSofaGuideItemReady(GUIDE_SOFA_ITEM_TRIES); }),
                                        true, true);
                             }));
                           }))}));
}

DiyContentItem* MainbLayer::getFirstSofaGuideItem(DiyContentBar* contentBar) const {
  if (!isLive(contentBar)) return nullptr;
  for (auto& h : contentBar->_items) {
    DiyContentItem* it = h.get();
    // Items of another node class or another group are passed over, so a sofa left from a
    // different group is not picked.
    if (!isLive(it) || it->_info.get("node").asString() != "S_sofa" || it->_groupIndex != GUIDE_SOFA_GROUP_INDEX)
      continue;
    trace("getFirstSofaGuideItem", " sofa found", " tag=", it->_info.get("params").get("tag"), " group=", it->_groupIndex,
          " item_y=", it->getPositionY());
    return it;
  }
  return nullptr;
}

void MainbLayer::waitFirstSofaGuideItemReady(int retryCount) {
  DiyContentBar* bar = diyContentBar();
  if (!bar) {
    finishDiyroomSofaGuide();
    return;
  }
  // The search waits for the lazy load to finish, so the item is not pointed at while the list is
  // still filling.
  if (bar->_guideLazyLoadFinished)
    if (DiyContentItem* item = getFirstSofaGuideItem(bar)) {
      trace("waitFirstSofaGuideItemReady", " found first sofa item, item_num=", bar->_itemNum);
      startSofaItemGuide(item);
      return;
    }
  if (retryCount <= 0) {
    trace("waitFirstSofaGuideItemReady", " first sofa item not found, item_num=", bar->_itemNum,
          " lazy_finished=", bar->_guideLazyLoadFinished, " change_lock=", bar->_changeLock);
    // Out of tries, the guide ends instead of leaving the player behind locked touch.
    finishDiyroomSofaGuide();
    return;
  }
  runAction(act::sequence({act::delay(GUIDE_WAIT_STEP), act::fn(alive([retryCount](MainbLayer* l) {
                             l->waitFirstSofaGuideItemReady(retryCount - 1);
                           }))}));
}

void MainbLayer::startSofaItemGuide(DiyContentItem* item) {
  DiyContentBar* bar = diyContentBar();
  if (!bar) {
    finishDiyroomSofaGuide();
    return;
  }
  // Touch stays shut while the hole closes in on the item; the `ready` callback opens it.
  _noTouch = true;
  lockDiyContentAutoScrollForGuide();
  bar->_changeLock = false;
  bar->_moveLock = false;
  bar->_canTouch = true;
  bar->_diyroomSofaGuideBlockTouch = true;
  bar->_diyroomSofaGuideAllowTouch = false;
  bar->isScroll = true;
  GuideTool.removeHand(bar);
  GuideTool.removeHand(this);
  // The centre is measured in world space and captured by value, so the callback does not need the
  // item to be alive later.
  Point c = getGuideNodeWorldCenter(item).first;
  Handle<Node> h(self());
  // A touch can be noticed in two ways, by this callback on the layer and by the one set on the
  // bar. Both test `_sofaItemGuideTouchLocked`, so whichever comes first ends the step and the
  // other does nothing more.
  _guideBeforeTouchCallback = [h](float x, float y, const Touches& t) {
    auto* l = dynamic_cast<MainbLayer*>(h.get());
    return l && !isNodeGone(l) ? l->guideBeforeTouchCallback(x, y, t) : false;
  };
  bar->_diyroomSofaGuideTouchCallback = alive([](MainbLayer* l) { l->sofaTouchCallback(); });
  Handle<Node> hb(bar->self());
  auto ready = alive([hb, c](MainbLayer* l) {
    auto* b = dynamic_cast<DiyContentBar*>(hb.get());
    if (!isLive(b)) return;
    l->_noTouch = false;
    b->_diyroomSofaGuideAllowTouch = true;
    trace("startSofaItemGuide", " hole ready allow_touch=", b->_diyroomSofaGuideAllowTouch, " can_touch=", b->_canTouch,
          " is_scroll=", b->isScroll, " no_touch=", l->_noTouch);
    GuideTool.loadHandGuide(l, l->convertToNodeSpace(c),
                            l->convertToNodeSpace(Point(c.x + GUIDE_SOFA_HAND_DX, c.y + GUIDE_SOFA_HAND_DY)), 0);
    if (Node* hand = GuideTool.hand(l)) hand->setLocalZOrder(Z_HAND);
    if (Node* trail = GuideTool.motionStreak(l)) trail->setLocalZOrder(Z_HAND_TRAIL);
  });
  Tool.loadFullMaskHole(MaskHoleParams{this, c, GUIDE_SOFA_HOLE_SIZE, false, Z_SPOTLIGHT, ready});
}

bool MainbLayer::guideBeforeTouchCallback(float x, float y, const Touches&) {
  DiyContentBar* bar = diyContentBar();
  if (!bar) return false;
  // Returns true until the hole is ready and again once a touch has been taken. The one touch in
  // between returns false and plans the unlock a step later.
  if (!bar->_diyroomSofaGuideAllowTouch) return true;
  trace("guideBeforeTouchCallback", " x=", x, " y=", y, " locked=", _sofaItemGuideTouchLocked);
  if (_sofaItemGuideTouchLocked.value_or(false)) return true;
  _sofaItemGuideTouchLocked = true;
  plan(alive([](MainbLayer* l) { l->unlockSofaGuideInteraction(); }), kStepDelay);
  return false;
}

void MainbLayer::sofaTouchCallback() {
  trace("sofaTouchCallback", " trigger locked=", _sofaItemGuideTouchLocked);
  if (_sofaItemGuideTouchLocked.value_or(false)) return;
  _sofaItemGuideTouchLocked = true;
  plan(alive([](MainbLayer* l) { l->unlockSofaGuideInteraction(); }), kStepDelay);
}

void MainbLayer::unlockSofaGuideInteraction() {
  DiyContentBar* bar = diyContentBar();
  if (!bar) {
    finishDiyroomSofaGuide();
    return;
  }
  // The locks are lifted here first; `finishDiyroomSofaGuide` repeats some of this harmlessly,
  // then stores the keys and brings back the bars and buttons.
  clearSofaItemGuideTouch();
  unlockDiyroomGuideTouch();
  bar->_changeLock = false;
  bar->_moveLock = false;
  bar->_canTouch = true;
  bar->isScroll = true;
  bar->_guideLockAutoScroll = false;
  finishDiyroomSofaGuide();
}

void MainbLayer::clearSofaItemGuideTouch() {
  Tool.removeFullMaskHole(this);
  if (DiyContentBar* bar = diyContentBar()) {
    GuideTool.removeHand(bar);
    bar->_diyroomSofaGuideTouchCallback = nullptr;
    bar->_diyroomSofaGuideBlockTouch = false;
    bar->_diyroomSofaGuideAllowTouch = false;
  }
  GuideTool.removeHand(this);
  _sofaItemGuideTouchLocked.reset();
  // Cleared only while this layer is the current one.
  if (LifeTool.layer() == this) _guideBeforeTouchCallback = nullptr;
}

}  // namespace town::diyroom
