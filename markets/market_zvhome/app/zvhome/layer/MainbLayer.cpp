/*
 * Plays the newcomer guide on floor 1 over the ordinary main layer: an opening act, dragging
 * characters out of the bottom bar, a slide demonstration of that bar, then one emoji and one
 * movement sticker. Steps hand over to each other through planned timers, and from the bars
 * through the onZvhomeGuide and onNewUserStickerGuide methods. Run-once flags such as
 * _hasAdvanceToRoleGuide keep a late or repeated call from starting a step twice. The steps share
 * three things that must be given back at the end: the strip's move lock, the touch search
 * installed in LifeTool, and the before-touch callback.
 */
#include "app/zvhome/layer/MainbLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/zvhome/layer/ButtonLayer.h"
#include "app/zvhome/scene/ZvhomeScene.h"
#include "engine/action.h"
#include "engine/streak.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/emoji_act_tool.h"
#include "host/tools/guide_tool.h"

namespace town::zvhome {

namespace {

// These two keys name the sticker pages and double as the values of _stickerGuideStep, so they
// must equal the _key of the pages they are compared with.
constexpr const char* kEmoji = "emoji";
constexpr const char* kMovement = "movement";
constexpr const char* kRoleVoice = "v288103";
// The tag lets roleHappyAct stop a running opening act before it starts another, so two sequences
// never overlap.
constexpr int kOpeningActTag = 7601;

// Lines that only a developer reading the console needs; the release log does not get them.
void debugPrint(const std::string& line) {
  if (!releaseLog().quiet()) std::fprintf(stderr, "%s\n", line.c_str());
}

// Null counts as not live, so handles can be tested without a separate null check. Timers and
// actions run later than the code that planned them, which is why nearly every step asks again.
bool isLive(const Node* n) { return n && !isNodeGone(n); }

// The global guide stage read as a number, absent counting as 0.
double globalStage() { return globals.MARKET_NEWUSER_GUIDE_STAGE().value_or(0); }

// The raw value goes to the trace lines, where an absent stage stays distinguishable from a real
// 0; globalStage merges the two.
Value globalStageValue() { return globals.get("MARKET_NEWUSER_GUIDE_STAGE"); }

// Falls back to 1 for a zero or negative scale, because setSoundAreaToView divides by the result.
float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}

// The name can come as the text "dd", the text "6" or the number 6; a value of another type is no
// match.
bool isGuideCharacterName(const Value& name) {
  if (name.isString()) return name.asString() == "dd" || name.asString() == "6";
  return name.isNumber() && name.asNumber() == 6;
}

// A name held as a number never matches here, unlike in isGuideCharacterName.
bool hasName(const LifeNode* n, const char* name) {
  return n->_name.isString() && n->_name.asString() == name;
}

// Centre of the world bounding box when it has a size, else the world point.
Point worldCentre(const Node* n) {
  // A box without width or height has no useful centre, so the node's own point stands in for it.
  Rect r = n->getBoundingBoxWorld();
  if (r.size.width > 0 && r.size.height > 0) return r.center();
  return n->worldpoint();
}

bool isHuman(const LifeNode* n) {
  auto* r = dynamic_cast<const GenericRole*>(n);
  return r && r->_roleType == "human";
}

// Gives null for anything but a GenericRole with a live head; callers then aim at the whole body
// instead.
Node* liveHead(LifeNode* n) {
  auto* r = dynamic_cast<GenericRole*>(n);
  if (!r) return nullptr;
  RolePart* head = r->getHead();
  return isLive(head) ? head : nullptr;
}

Value nodeName(const Node* n) { return isLive(n) ? Value(n->className()) : Value(); }

}  // namespace

bool isZvhomeGuideDone() { return stickerGuideDone(); }

// Looks at user group and stage alone. Floor, the scene's disable flag and the done mark are left
// to the callers that need them.
bool isZvhomeGuideStage() { return userGroup() == 1 && globalStage() == 1; }

// The slide demonstration's before-touch hook. Its state lives in a shared block that the
// call keeps alive, since ending the demonstration puts the previous hook back in its place.
struct MainbLayer::SlideHook {
  struct State {
    Handle<Node> layer;
    BeforeTouch previous;
    // Matched against slideHookId_ to tell the current demonstration's hook from one left by an
    // earlier run.
    int id = 0;
  };
  std::shared_ptr<State> state;
  // Ends the demonstration first, which also ends the character step, then passes the touch to the
  // previous hook and returns its answer, or false without one. Ending it assigns over the
  // callback that holds this very object, so from that point on only the local copies may be used,
  // not the member `state`.
  bool operator()(float x, float y, const Touches& t) const {
    std::shared_ptr<State> s = state;
    BeforeTouch previous = s->previous;
    if (auto* l = dynamic_cast<MainbLayer*>(s->layer.get()); l && !isNodeGone(l))
      l->stopZvhomeRoleUiSlideGuide("touch_begin", true);
    return previous ? previous(x, y, t) : false;
  }
};

MainbLayer::MainbLayer() { TAG = "Mainb"; }

// ---------------- Life cycle ----------------

void MainbLayer::ctor(const Value& params) {
  MainLayer::ctor(params);
  // Step 1 is the opening act; advanceToRoleGuide sets 2. The two start counts get their real
  // values in dragRoleGuide, once the bar is open.
  _guideStep = 1;
  _diyRole.reset();
  _roleGuideStartCount = 0;
  _roleGuideStartItemCount = 0;
}

void MainbLayer::onRender() {
  MainLayer::onRender();
  // The characters are collected before the bars are loaded, so the walk covers the strip as
  // MainLayer::onRender left it.
  collectLayoutRoles();
  loadFixedNode(this);
}

// Walks the strip depth first, so a character nested in a piece of furniture is found too. One
// already in _roles is recognised by its address and not added again, which matters because
// getRoleGuideDraggedCount works from the length of that list.
void MainbLayer::collectLayoutRoles() {
  if (!_bg) return;
  // A std::function rather than a plain lambda, since the walk has to call itself by name.
  std::function<void(Node*)> walk = [&](Node* n) {
    for (auto& c : n->getChildren()) {
      if (auto* l = asLife(c.get()); l && l->_myType == "RoleNode") {
        bool listed = false;
        for (auto& h : _roles) listed = listed || h.get() == l;
        if (!listed)
          _roles.push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(l->self())));
      }
      walk(c.get());
    }
  };
  walk(_bg.get());
}

std::string MainbLayer::getConfigFilename(int nowIndex) {
  // 0 means "the current floor", and a current floor of 0 means 1. With nowIndex 0 and _nowIndex 2
  // the result is "Config2"; floor 1 gives "ConfigB1", or "Config1" when the scene disables the
  // guide.
  int floor = nowIndex ? nowIndex : (_nowIndex ? _nowIndex : 1);
  std::string plain = "Config" + std::to_string(floor);
  if (disabled()) return plain;
  if (floor != 1) return plain;
  return "ConfigB1";
}

// Runs once per layer. The node data is initialised before touch is bound, and the game itself
// starts 0.1 s later from the planned call.
void MainbLayer::gameStart() {
  if (_hasGameStart) return;
  _hasGameStart = true;
  _gameStarted = true;
  if (_bg) LifeTool.nodeInitDataAndChild(_bg.get());
  bindTouch();
  if (isZvhomeGuideEntry()) {
    lockZvhomeGuideScreenMove("gameStart");
    refreshZvhomeGuideButtonsVisible();
  }
  if (globals.flag("FROM_ROLE_DIY_BACK")) {
    // The flag is global, so it is cleared as it is used; otherwise the next entry would also
    // count as a return from the character editor.
    globals.set("FROM_ROLE_DIY_BACK", false);
    fixedNodeAppear(true);
  }
  plan(
      [this] {
        // The nodes are updated while IS_ENTER_FROM_SELECT is still set; it is cleared only
        // afterwards, so swapping these two lines would hide it from updateNodeData.
        updateChild();
        if (globals.flag("IS_ENTER_FROM_SELECT")) globals.set("IS_ENTER_FROM_SELECT", false);
        startGameInit();
      },
      0.1f);
}

void MainbLayer::gameInitEvent() {
  touchBg();
  bindTouch();
  if (isZvhomeGuideEntry()) lockZvhomeGuideScreenMove("gameInitEvent");
  detectHalloweenGift();
  detectIcecreamGift();
  plan(
      [this] {
        setSoundAreaToView();
        gameInitFinish();
      },
      0.2f);
}

void MainbLayer::updateChild() {
  if (!_bg) return;
  std::function<void(Node*)> walk = [&](Node* n) {
    for (auto& c : n->getChildren()) {
      // Skipping here also skips everything below the fixed node, because the recursive call
      // further down is not reached.
      if (c.get() == _bg->_fixedNode.get()) continue;  // the bars keep their own
      if (auto* l = asLife(c.get()); l && !isNodeGone(l)) l->updateNodeData();
      walk(c.get());
    }
  };
  walk(_bg.get());
}

void MainbLayer::setSoundAreaToView() {
  // Turns the screen's middle into a strip coordinate by undoing the strip's offset and then its
  // scale. With the strip at -1000, V.w_2 at 500 and a scale of 0.5 this gives (1000 + 500) / 0.5
  // = 3000.
  float x = _bg ? (-_bg->getPositionX() + V.w_2) / stripScale() : V.w_2;
  sound.setSoundAreaCenter(Point(x, 0));
}

void MainbLayer::onEnterTransitionFinish() {
  MainLayer::onEnterTransitionFinish();
  // The guide character: the first of this layer's characters with its name, else of the
  // toolkit's main layer.
  auto findDd = [](const std::vector<Handle<LifeNode>>& list) -> LifeNode* {
    for (auto& h : list)
      if (isLive(h.get()) && isGuideCharacterName(h->_name)) return h.get();
    return nullptr;
  };
  // This layer's own list is searched first; the toolkit's layer is asked only when it is a
  // different object, as searching the same list again would find nothing new.
  LifeNode* dd = findDd(_roles);
  if (!dd) {
    if (BaseMainLayer* ml = LifeTool.layer(); ml && ml != this) dd = findDd(ml->_roles);
  }
  _dd = dd ? Handle<LifeNode>(std::static_pointer_cast<LifeNode>(dd->self())) : Handle<LifeNode>();

  // Position, lock and buttons are set before startGuide, and the toolkit layer's touch is closed
  // for the length of the opening act. roleIconGuide and the early exits of startGuide open it
  // again.
  if (guideMayStart()) {
    statsOP.recordzvtwhm027(Value("1：主角家进入引导"));
    statsOP.recordGuideMoudleBegin("1：主角家");
    placeStripAtGuide();
    lockZvhomeGuideScreenMove("enterGuide");
    refreshZvhomeGuideButtonsVisible();
    if (BaseMainLayer* ml = LifeTool.layer()) ml->_noTouch = true;
    startGuide();
  } else if (globalStage() == 1) {
    release_print("[GUIDE_TRACE][ZvhomeMainb:onEnterTransitionFinish] skip guide on floor=",
                  _nowIndex, " disableNewUserGuide=", disabled());
    // Stage 1 without a guide, for example on floor 2, must not leave touch closed on either
    // layer.
    setNoTouchBoth(false);
  }
}

void MainbLayer::onExitTransitionStart() {
  // Leaving at stage 1 writes the done mark even when the steps were not finished, so a guide that
  // was broken off counts as done on the next visit.
  if (isZvhomeGuideStage()) markZvhomeGuideDone("exitScene");
  unlockZvhomeGuideScreenMove("exitScene");
  // The touch search sits in the shared LifeTool and not in this layer, so it has to be put back
  // before the layer goes away.
  restoreGuideTouchFilter();
  sound.stopMultipleMusic();
  statsOP.recordzvtwhm027(Value("4：主角家-主角家完成"));
  statsOP.recordGuideMoudleEnd();
  MainLayer::onExitTransitionStart();
}

// ---------------- Entry checks ----------------

bool MainbLayer::disabled() const {
  // Without a scene the guide counts as enabled.
  MarketScene* sc = scene();
  return sc && sc->_disableNewUserGuide;
}

bool MainbLayer::isZvhomeGuideEntry() const {
  // A halted guide applies no further lock.
  if (_guideHalted) return false;
  // The strict test, used for the early locks in gameStart and gameInitEvent. Beyond what
  // guideMayStart asks, it wants user group 1 and no done mark.
  return userGroup() == 1 && globalStage() == 1 && _nowIndex == 1 && !disabled() &&
         !isZvhomeGuideDone();
}

bool MainbLayer::guideMayStart() const {
  // Decides in onEnterTransitionFinish whether the guide runs this visit. It looks at stage, floor
  // and the disable flag only.
  return globalStage() == 1 && _nowIndex == 1 && !disabled();
}

std::optional<bool> MainbLayer::isZvhomeGuideUiButtonLocked() {
  // Always holds a value here, true or false, while the base layer answers nullopt. Finishing the
  // sticker step, halting the guide or the done mark each turn it false.
  return isZvhomeGuideStage() && !disabled() && !_hasFinishStickerGuide && !_guideHalted &&
         !isZvhomeGuideDone();
}

void MainbLayer::refreshZvhomeGuideButtonsVisible() {
  MarketScene* sc = scene();
  if (!sc) return;
  // To be called after a change to anything isZvhomeGuideUiButtonLocked reads, as the halt and the
  // finish do. A scene whose button layer is of another class is left as it is.
  if (auto* bl = dynamic_cast<ButtonLayer*>(sc->getButtonLayer()))
    bl->refreshZvhomeGuideButtonsVisible();
}

// ---------------- Helpers ----------------

FixedNode* MainbLayer::fixedNode() const {
  // Looked up anew on each call and null when the bars are missing or gone, so callers must test
  // the result each time and not keep it across a timer.
  FixedNode* f = _bg ? dynamic_cast<FixedNode*>(_bg->_fixedNode.get()) : nullptr;
  return isLive(f) ? f : nullptr;
}

RoleScrollview* MainbLayer::roleScrollview() const {
  // The const_cast is there because roleScrollviewOf takes a non-const layer; nothing is changed
  // through it in this method.
  RoleScrollview* r = roleScrollviewOf(const_cast<MainbLayer*>(this));
  return isLive(r) ? r : nullptr;
}

StickerBar* MainbLayer::stickerBar() const {
  FixedNode* f = fixedNode();
  StickerBar* s = f ? f->_emojiBar.get() : nullptr;
  return isLive(s) ? s : nullptr;
}

void MainbLayer::setNoTouchBoth(bool on) {
  // This layer and LifeTool's layer can be different objects, each with its own flag; setting just
  // one could leave the other still refusing touch.
  _noTouch = on;
  if (BaseMainLayer* ml = LifeTool.layer()) ml->_noTouch = on;
}

void MainbLayer::placeStripAtGuide() {
  // Puts strip coordinate kGuideStripX at screen x V.cw. As an example, a coordinate of 1000 at
  // scale 0.5 with V.cw at 600 gives a position of -500 + 600 = 100.
  if (_bg) _bg->setPosition(-kGuideStripX * stripScale() + V.cw, 0);
}

Value MainbLayer::popupTag() const {
  return isLive(_popup.get()) ? Value(_popup->className()) : Value();
}

Value MainbLayer::stepValue() const {
  // An empty step is shown as nil in the trace lines rather than as a blank.
  return _stickerGuideStep.empty() ? Value() : Value(_stickerGuideStep);
}

// Gives up the guide for this visit: every timer and hand is stopped, then touch and strip are
// freed. The done mark is not written here; onExitTransitionStart writes it if user group and
// stage still match.
void MainbLayer::haltZvhomeGuide(const std::string& reason) {
  release_print("[GUIDE_TRACE][ZvhomeMainb:haltZvhomeGuide] reason=", reason);
  // Must be set before the buttons are refreshed below, since isZvhomeGuideUiButtonLocked reads
  // it; it also keeps isZvhomeGuideEntry from allowing another lock.
  _guideHalted = true;
  if (_dragRoleAct) unschedule(_dragRoleAct);
  _dragRoleAct = 0;
  clearRoleGuideHandRefresh();
  stopRoleIconGuideAct();
  // An empty reason cancels the planned hand without writing a trace line.
  cancelStickerGuideHandSchedule("");
  GuideTool.removeHand(this);
  _dragRoleHand = false;
  releaseZvhomeGuideRestrictions(reason);
  refreshZvhomeGuideButtonsVisible();
}

// ---------------- Opening act ----------------

void MainbLayer::startGuide() {
  // Checked again although onEnterTransitionFinish has done so; a refusal here has to undo the
  // touch block and the strip lock set just before the call.
  if (_nowIndex != 1 || disabled()) {
    release_print("[GUIDE_TRACE][ZvhomeMainb:startGuide] skip guide on floor=", _nowIndex,
                  " disableNewUserGuide=", disabled());
    setNoTouchBoth(false);
    unlockZvhomeGuideScreenMove("skipStartGuide");
    return;
  }
  // The characters are put in their places before the act needs them: this sets _diyRole, which
  // roleHappyAct makes laugh and the sticker step later prefers as its target.
  addGuideSelf();
  lockZvhomeGuideScreenMove("startGuide");
  refreshZvhomeGuideButtonsVisible();
  placeStripAtGuide();
  if (!isLive(_dd.get())) {
    debugPrint("[ZVHOME_GUIDE] dd role missing, skip roleHappyAct");
    setNoTouchBoth(false);
    unlockZvhomeGuideScreenMove("missingGuideRole");
    // Nothing more of the guide runs this visit: the back and refresh buttons come back.
    _guideHalted = true;
    refreshZvhomeGuideButtonsVisible();
    return;
  }
  roleHappyAct();
}

void MainbLayer::addGuideSelf() {
  // Takes the child's own character "diy1" out of the bar onto the floor and remembers it in
  // _diyRole, then brings "dd" to its place. Without a bar the first half is skipped and _diyRole
  // stays empty.
  if (FixedNode* f = fixedNode(); f && f->_bar && f->_bar->_roleScrollview) {
    // A copy: placing a character takes it out of the bar's list.
    std::vector<Handle<LifeNode>> items = f->_bar->items();
    for (auto& h : items) {
      if (!isLive(h.get()) || !hasName(h.get(), "diy1")) continue;
      ownerRoleStaticNode(h.get(), Point(kOwnRoleX, kOwnRoleY));
      _diyRole = h;
    }
  }
  // Also walked as a copy, so a change to _roles while a character is moved cannot upset the loop.
  std::vector<Handle<LifeNode>> roles = _roles;
  for (auto& h : roles) {
    LifeNode* r = h.get();
    if (!isLive(r) || !hasName(r, "dd")) continue;
    // The order matters: the place is set first and the shift of 150 to the left comes after it,
    // or placing the character would wipe out the shift. The result is saved last.
    bringToGuidePlace(r);
    r->setPositionX(r->getPositionX() - 150);
    r->updateNodeData();
    LifeTool.saveData(r);
  }
}

void MainbLayer::bringToGuidePlace(LifeNode* role) {
  // A floor first built from the ordinary table (reached by the stairs) has "dd" elsewhere:
  // the opening act plays where the guide's own table puts it, so it is brought there first.
  Package* pkg = PackageRegistry::instance().current();
  if (!_bg || !pkg || !pkg->hasTable("ConfigB1")) return;
  // Entries are matched by class name and by the name "dd". The loop does not stop at a hit, so
  // the last matching entry decides; without one the value stays nil and the method leaves at the
  // position check.
  Value place;
  Value table = pkg->table("ConfigB1");
  for (auto& e : table.items())
    if (e.get("node").asString() == role->className() &&
        e.get("params").get("name").asString() == "dd")
      place = e.get("params");
  if (!place.get("position").isPoint()) return;
  Point at = place.get("position").asPoint();
  // A character that is already a direct child of the strip and less than V.w_2 away sideways
  // stays put. With a table x of 2000 and V.w_2 at 600, one at 1500 stays and one at 1300 is
  // moved.
  bool inView = role->getParent() == _bg.get() && std::fabs(role->getPositionX() - at.x) < V.w_2;
  if (inView) return;
  release_print("[GUIDE_TRACE][ZvhomeMainb:addGuideSelf] bring dd to the guide's place from x=",
                role->getPositionX());
  // Without a z in the table the depth follows from the height, so a lower character lies in
  // front: y 250 gives -2500 and y 30.26 gives -303.
  int z = place.get("z").isNumber() ? place.get("z").asInt() : int(std::lround(-10 * at.y));
  GenericRole* g = dynamic_cast<GenericRole*>(role);
  // A status other than 1 is recovered and running actions are stopped before the change of
  // parent, so no old action goes on moving the character after it is placed.
  if (g && g->_status != 1) g->recovery();
  role->stopAllActions();
  role->changeParent(_bg.get(), z, false);
  role->setScale(relativeScale(_bg.get(), role->_size));
  role->setPosition(at);
  LifeTool.saveData(role, at, _bg.get());
}

// The act runs on the layer and not on a character, so it goes on if one disappears. "dd" laughs
// at 0 s, the child's character at 1 s, and at 2 s the think box appears. drinksGuide1 then waits
// 2.57 s, which brings the character step in at about 4.8 s.
void MainbLayer::roleHappyAct() {
  if (!isLive(_dd.get())) {
    debugPrint("[ZVHOME_GUIDE] roleHappyAct skip, self._dd is nil");
    return;
  }
  auto laugh = [](LifeNode* r) {
    EmojiActTool.playEmojiAction(r, "laugh");
    EmojiActTool.playEmojiActSnd(r, "laugh");
  };
  stopActionByTag(kOpeningActTag);
  runAction(act::sequence({act::fn([this, laugh] {
                             if (isLive(_dd.get())) laugh(_dd.get());
                           }),
                           act::delay(1), act::fn([this, laugh] {
                             if (isLive(_diyRole.get())) laugh(_diyRole.get());
                             EmojiActTool.recoveryAct(_dd.get());
                           }),
                           act::delay(1), act::fn([this] {
                             loadThinkBox();
                             if (isLive(_diyRole.get())) EmojiActTool.recoveryAct(_diyRole.get());
                             drinksGuide1();
                           })}),
            kOpeningActTag);
}

void MainbLayer::drinksGuide1() {
  // The pause leaves the think box on show before the next step takes it away.
  plan([this] { drinksGuide2(); }, 2.57f);
}

void MainbLayer::drinksGuide2() {
  // There is no drinking step to play, so this goes directly to the character bar.
  release_print("[GUIDE_TRACE][ZvhomeMainb:drinksGuide2] guide drink missing, skip to role guide");
  advanceToRoleGuide("missing_drink");
}

void MainbLayer::loadThinkBox() {
  LifeNode* dd = _dd.get();
  if (!isLive(dd)) return;
  // At most one box exists; an earlier one is removed before its handle is overwritten.
  if (isLive(_thinkBox.get())) _thinkBox->remove();
  auto box = Sprite::create("zvhome/2/static/thinkbox/1.png");
  box->setAnchorPoint({0.05f, 0.05f});
  // The box is a child of "dd" and so moves along with the character; its place is counted from
  // the character's right edge.
  box->p(dd->getContentSize().width - 20, 220)->to(dd, 50);
  box->setScale(0);
  auto juice = Sprite::create("common/food/1/126.png");
  juice->p(76, 62)->to(box.get(), 50);
  juice->setOpacity(0);
  juice->runAction(act::fadeIn(1));
  soundEffect.playEffect("sfx26151101");
  box->runAction(act::sequence(
      {act::ease(act::scaleTo(0.5, 1, 1), "backout"),
       act::repeatForever(act::sequence({act::scaleTo(0.2, 1.15f, 1.15f), act::scaleTo(0.2, 1, 1),
                                         act::scaleTo(0.2, 1.15f, 1.15f), act::scaleTo(0.2, 1, 1),
                                         act::delay(3)}))}));
  // A second action beside the first: this one only bobs the box by 5 units, while the first
  // handles its scale.
  box->runAction(act::repeatForever(
      act::sequence({act::moveBy(1, Point(0, -5)), act::moveBy(1, Point(0, 5))})));
  _thinkBox = Handle<Node>(box);
}

void MainbLayer::thinkBoxDisAppear() {
  Node* box = _thinkBox.get();
  // The handle is emptied first, so a second call finds no box and the shrinking is not started
  // twice.
  _thinkBox.reset();
  if (!isLive(box)) return;
  // The endless pulse also sets the scale and would fight the shrinking if it kept running.
  box->stopAllActions();
  box->runAction(act::sequence({act::scaleTo(0.1, 0, 0), act::remove()}));
}

void MainbLayer::advanceToRoleGuide(const std::string& reason) {
  // Runs once, whatever leads here.
  if (_hasAdvanceToRoleGuide) return;
  _hasAdvanceToRoleGuide = true;
  _guideStep = 2;
  release_print("[GUIDE_TRACE][ZvhomeMainb:advanceToRoleGuide] reason=", reason,
                " stage=", globalStageValue(), " floor=", _nowIndex,
                " hasIconGuide=", _hasIconGuide, " hasFinishRoleGuide=", _hasFinishRoleGuide,
                " roleCount=", _roles.size());
  statsOP.recordzvtwhm027(Value("2：主角家-吃蛋糕引导"));
  thinkBoxDisAppear();
  if (_bg) GuideTool.removeHand(_bg.get());
  if (touchFilterInstalled_) restoreGuideTouchFilter();
  // The 0.2 s is longer than the 0.1 s the think box takes to shrink, so the box is gone before
  // the bar opens.
  plan([this] { roleIconGuide(); }, 0.2f);
}

// ---------------- Screen lock ----------------

void MainbLayer::lockZvhomeGuideScreenMove(const std::string& reason) {
  // May be called again at every step. Each call stops the strip and sets the locks anew, which
  // restores them if something in between has opened them.
  Strip* root = LifeTool.strip();
  if (!root) return;
  // The old values are read at the first lock only; a later call would read back the true that
  // this method set itself. They serve the trace lines.
  if (!_zvhomeGuideScreenMoveLocked) {
    _zvhomeGuideScreenMoveLocked = true;
    _zvhomeGuideOldTouchLock = root->_touchLock;
    _zvhomeGuideOldSceneMoveLock = root->_sceneMoveLock;
    _zvhomeGuideOldBgTouchLock = _bg ? Value(_bg->_touchLock) : Value();
  }
  LifeTool.stopSceneMove();
  root->_touchLock = true;
  root->_sceneMoveLock = true;
  if (_bg) _bg->_touchLock = true;
  release_print("[GUIDE_TRACE][ZvhomeMainb:lockZvhomeGuideScreenMove] reason=", reason,
                " old_touch_lock=", _zvhomeGuideOldTouchLock,
                " old_scene_move_lock=", _zvhomeGuideOldSceneMoveLock,
                " old_bg_touch_lock=", _zvhomeGuideOldBgTouchLock);
}

void MainbLayer::unlockZvhomeGuideScreenMove(const std::string& reason) {
  // Without a lock of the guide's own nothing is touched, so a lock set by someone else survives a
  // stray call.
  if (!_zvhomeGuideScreenMoveLocked) return;
  LifeTool.stopSceneMove();
  if (Strip* root = LifeTool.strip()) {
    root->_touchLock = false;
    root->_sceneMoveLock = false;
  }
  // The strip's touch state is cleared along with its lock, so a touch cut off by the guide is not
  // taken as still going on.
  if (_bg) {
    _bg->_touchLock = false;
    _bg->_isMoveY = false;
    _bg->_isTouch = false;
  }
  release_print("[GUIDE_TRACE][ZvhomeMainb:unlockZvhomeGuideScreenMove] reason=", reason,
                " old_touch_lock=", _zvhomeGuideOldTouchLock,
                " old_scene_move_lock=", _zvhomeGuideOldSceneMoveLock,
                " old_bg_touch_lock=", _zvhomeGuideOldBgTouchLock);
  // The old values are not put back: after an unlock the strip is always free.
  _zvhomeGuideScreenMoveLocked = false;
  _zvhomeGuideOldTouchLock = Value();
  _zvhomeGuideOldSceneMoveLock = Value();
  _zvhomeGuideOldBgTouchLock = Value();
}

// ---------------- Touch filter ----------------

std::vector<LifeNode*> MainbLayer::getGuideTouchableNodesByPoint(
    const Point& world, const std::vector<std::string>& kindsIn) {
  // Collects the nodes under a world point in the order of the kinds: furniture that moves, then
  // characters, then fixed furniture, unless the caller names the kinds. The caller still has to
  // apply the guide's own condition.
  std::vector<LifeNode*> out;
  Strip* strip = LifeTool.strip();
  if (!strip) return out;
  static const std::vector<std::string> kAll = {"DynamicNode", "RoleNode", "StaticNode"};
  const auto& kinds = kindsIn.empty() ? kAll : kindsIn;
  Point p = strip->toNodeSpace(world);
  // Nodes are filed by slices of the strip, and only the slice under the point is searched. With a
  // slice length of 500, x 1234 gives key "2"; floor rather than a plain cast makes x -20 give
  // "-1" instead of "0".
  std::string key = std::to_string(int(std::floor(p.x / LifeTool.INTERVAL_LENGTH)));
  for (auto& kind : kinds) {
    auto kt = LifeTool.mapTable.find(kind);
    if (kt == LifeTool.mapTable.end()) continue;
    auto bt = kt->second.find(key);
    if (bt == kt->second.end()) continue;
    for (auto& h : bt->second) {
      LifeNode* n = h.get();
      // The tests go from flags to the bounding box and last to the node's own canBeTouch, so the
      // finer question is asked only of nodes the point really lies in.
      if (!isLive(n) || n->_ignoreTouch || !n->hasTapHandlers() || !n->isVisibleCascade()) continue;
      if (!n->getBoundingBoxWorld().containsPoint(world)) continue;
      if (!n->canBeTouch(world)) continue;
      // A node can turn up more than once in the search; it is returned once, at its first place.
      if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
  }
  return out;
}

void MainbLayer::installGuideTouchFilter(std::function<bool(LifeNode*)> keep) {
  // Only the first install saves the search found in LifeTool. A second one replaces just the
  // condition; saving again would store the guide's own filter as the original and restoring could
  // not get rid of it.
  if (!touchFilterInstalled_) {
    _getCanTocuhNodeByPointHandle = LifeTool.getCanTocuhNodeByPoint;
    touchFilterInstalled_ = true;
  }
  // The function is kept in the shared LifeTool and can be called after this layer is gone, so it
  // holds a handle instead of `this` and falls back to the default search.
  Handle<Node> self(this->self());
  LifeTool.getCanTocuhNodeByPoint = [self, keep](const Point& world,
                                                 const std::vector<std::string>& kinds) {
    auto* layer = dynamic_cast<MainbLayer*>(self.get());
    if (!layer || isNodeGone(layer)) return LifeTool.defaultTouchSearch(world, kinds);
    std::vector<LifeNode*> all = layer->getGuideTouchableNodesByPoint(world, kinds);
    std::vector<LifeNode*> out;
    for (LifeNode* n : all)
      if (keep(n)) out.push_back(n);
    return out;
  };
}

void MainbLayer::restoreGuideTouchFilter() {
  // May be called from every way out of the guide; only the first call after an install has an
  // effect.
  if (!touchFilterInstalled_) return;
  LifeTool.getCanTocuhNodeByPoint = _getCanTocuhNodeByPointHandle;
  _getCanTocuhNodeByPointHandle = nullptr;
  touchFilterInstalled_ = false;
}

// ---------------- Release and done mark ----------------

void MainbLayer::releaseZvhomeGuideRestrictions(const std::string& reason) {
  // The common way out for a finished and a halted guide. It must work from any step, so
  // everything it calls tolerates having nothing to undo.
  release_print("[GUIDE_TRACE][ZvhomeMainb:releaseZvhomeGuideRestrictions] reason=", reason);
  // The false keeps this from ending the character step, which would lock the strip again and set
  // up the wait for the sticker step.
  stopZvhomeRoleUiSlideGuide(reason, false);
  restoreGuideTouchFilter();
  setNoTouchBoth(false);
  // Takes back the protection that roleIconGuide and dragRoleGuide put on the character row; left
  // set, the row would stay barred from scrolling and closing.
  if (RoleScrollview* r = roleScrollview()) {
    r->_zvhomeGuideDisableScroll = false;
    r->_zvhomeGuideKeepRootTouchLock = false;
    r->_zvhomeGuidePreventQuit = false;
    r->_canTouch = true;
    r->setRoleTouch(true);
  }
  if (FixedNode* f = fixedNode()) f->_guideIcon = false;
  unlockZvhomeGuideScreenMove(reason);
}

void MainbLayer::markZvhomeGuideDone(const std::string& reason) {
  if (isZvhomeGuideDone()) return;
  // The mark belongs in the common storage, so that mode is switched on for the write and the mode
  // found before is put back. Leaving it switched would send later writes of other code to the
  // wrong place.
  bool was = ST.isCommon();
  ST.setCommon(true);
  ST.setBool(kStickerGuideDoneKey, true);
  ST.setCommon(false);
  if (was) ST.setCommon(true);
  release_print("[GUIDE_TRACE][ZvhomeMainb:markZvhomeGuideDone] reason=", reason);
}

// ---------------- Character-bar step ----------------

void MainbLayer::roleIconGuide() {
  // Opens the character bar by itself, guards it against closing and scrolling, and gives over to
  // dragRoleGuide 0.8 s later. Runs once per layer.
  if (hasIconGuide()) return;
  _hasIconGuide = true;
  FixedNode* f = fixedNode();
  RoleScrollview* rsv = roleScrollview();
  Value barIsEnter = f && f->_bar ? Value(f->_bar->_isEnter) : Value();
  release_print("[GUIDE_TRACE][ZvhomeMainb:roleIconGuide] auto enter role bar",
                " stage=", globalStageValue(), " floor=", _nowIndex, " guideStep=", _guideStep,
                " hasAdvanceToRoleGuide=", _hasAdvanceToRoleGuide, " popup=", popupTag(),
                " roleScrollview=", nodeName(rsv), " fixedNodeBarIsEnter=", barIsEnter);
  statsOP.recordzvtwhm027(Value("3：主角家-人物UI引导"));
  fixedNodeAppear(true);
  if (StickerBar* s = stickerBar()) s->hide();
  if (f) f->_guideIcon = false;
  setNoTouchBoth(false);
  LifeTool.stopSceneMove();
  lockZvhomeGuideScreenMove("roleIconGuide");
  // Played here at once because the repeating timer below first fires after a full
  // kRoleVoiceInterval. The repeat goes on until stopRoleIconGuideAct.
  soundVoice.playEffect(kRoleVoice);
  if (_roleIconGuideAct) unschedule(_roleIconGuideAct);
  _roleIconGuideAct =
      schedule([](float) { soundVoice.playEffect(kRoleVoice); }, kRoleVoiceInterval);
  if (rsv) {
    // These marks are set before roleScrollEnter, so the row already carries them when it comes
    // in.
    rsv->_zvhomeGuidePartialEnter = true;
    rsv->_zvhomeGuideDisableScroll = true;
    rsv->_zvhomeGuideKeepRootTouchLock = true;
    rsv->_zvhomeGuidePreventQuit = true;
    release_print("[GUIDE_TRACE][ZvhomeMainb:roleIconGuide] mark scrollview guide protect",
                  " partialEnter=", rsv->_zvhomeGuidePartialEnter,
                  " preventQuit=", rsv->_zvhomeGuidePreventQuit,
                  " disableScroll=", rsv->_zvhomeGuideDisableScroll);
  }
  if (f) f->roleScrollEnter();
  // Touch stays closed while the bar comes in; dragRoleGuide opens it again after the 0.8 s.
  if (BaseMainLayer* ml = LifeTool.layer()) ml->_noTouch = true;
  if (f) f->setIconRotate();
  bindTouch();
  plan(
      [this] {
        setSoundAreaToView();
        gameInitFinish();
        dragRoleGuide();
      },
      0.8f);
}

int MainbLayer::getRoleGuideScrollItemCount() const {
  RoleScrollview* rsv = roleScrollview();
  if (!rsv) return 0;
  int n = 0;
  // A character counts only while the row is its parent, so one that has been pulled out drops
  // from the count even if _items still lists it.
  for (auto& h : rsv->_items)
    if (isLive(h.get()) && h->_myType == "RoleNode" && h->getParent() == rsv) ++n;
  return n;
}

MainbLayer::DraggedCount MainbLayer::getRoleGuideDraggedCount() const {
  DraggedCount c;
  // Dragging is measured in two ways, as items missing from the bar and as characters gained by
  // the layer, and the larger one counts. If the bar falls from 5 to 3 and the layer grows from 4
  // to 5, the result is 2. Negative differences count as 0.
  c.itemsGone = std::max(_roleGuideStartItemCount - getRoleGuideScrollItemCount(), 0);
  c.rolesAdded = std::max(int(_roles.size()) - _roleGuideStartCount, 0);
  c.dragged = std::max(c.itemsGone, c.rolesAdded);
  return c;
}

void MainbLayer::dragRoleGuide() {
  // Ends the block set by roleIconGuide; from here the filter below decides what answers a touch.
  if (BaseMainLayer* ml = LifeTool.layer()) ml->_noTouch = false;
  RoleScrollview* rsv = roleScrollview();
  if (!rsv) {
    // Without the role bar the step cannot go on: the guide stops here.
    haltZvhomeGuide("missingRoleScrollview");
    return;
  }
  release_print("[GUIDE_TRACE][ZvhomeMainb:dragRoleGuide] begin", " stage=", globalStageValue(),
                " hasIconGuide=", _hasIconGuide, " hasFinishRoleGuide=", _hasFinishRoleGuide,
                " scrollItemCount=", getRoleGuideScrollItemCount(), " popup=", popupTag());
  // Only characters that still sit in the bar answer. The row is looked up at each touch instead
  // of being captured, so the filter holds no pointer that could go stale.
  installGuideTouchFilter([](LifeNode* n) {
    BaseMainLayer* ml = LifeTool.layer();
    RoleScrollview* row = ml ? roleScrollviewOf(ml) : nullptr;
    return n->_myType == "RoleNode" && row && n->getParent() == row;
  });
  rsv->stopAutoAct();
  rsv->_zvhomeGuideDisableScroll = true;
  rsv->_zvhomeGuidePreventQuit = true;
  rsv->_canTouch = false;
  rsv->setRoleTouch(true);
  lockZvhomeGuideScreenMove("dragRoleGuide");
  loadRoleGuideHand();
  // Both start counts are taken before the tick is scheduled, as each tick compares against them.
  _roleGuideStartCount = int(_roles.size());
  _roleGuideStartItemCount = getRoleGuideScrollItemCount();
  // Emptied so that the first tick counts as a change and writes its trace line even at 0.
  _roleGuideLastDraggedCount.reset();
  if (_dragRoleAct) unschedule(_dragRoleAct);
  _dragRoleAct = schedule([this](float) { dragRoleTick(); }, 1.0f / 30);
}

void MainbLayer::dragRoleTick() {
  RoleScrollview* rsv = roleScrollview();
  // Repeated at every tick, so an automatic movement of the row that starts again in the meantime
  // does not last.
  if (rsv) rsv->stopAutoAct();
  DraggedCount c = getRoleGuideDraggedCount();
  if (!_roleGuideLastDraggedCount || *_roleGuideLastDraggedCount != c.dragged) {
    _roleGuideLastDraggedCount = c.dragged;
    release_print("[GUIDE_TRACE][ZvhomeMainb:dragRoleGuide] dragged_count=", c.dragged,
                  " item_out_count=", c.itemsGone, " role_add_count=", c.rolesAdded);
    // A new hand is worth showing only between the first character and the target; at 0 the hand
    // from dragRoleGuide is still there, and at the target the step is over.
    if (c.dragged > 0 && c.dragged < ZVH_ROLE_GUIDE_TARGET_COUNT)
      scheduleRefreshRoleGuideHand(0.45f);
  }
  BaseMainLayer* ml = LifeTool.layer();
  // The step does not end while a character is still held, even with the target reached; the bar
  // would otherwise change under the child's finger.
  bool holding = ml && isLive(ml->_inTouchRole.get());
  if (c.dragged < ZVH_ROLE_GUIDE_TARGET_COUNT || holding) return;
  GuideTool.removeHand(this);
  clearRoleGuideHandRefresh();
  _dragRoleHand = false;
  // The tick is stopped before the next step begins, or it would complete the bar and start the
  // demonstration again 30 times a second.
  if (_dragRoleAct) unschedule(_dragRoleAct);
  _dragRoleAct = 0;
  if (rsv) {
    release_print("[GUIDE_TRACE][ZvhomeMainb:dragRoleGuide] complete partial role bar enter");
    rsv->completeZvhomeGuidePartialEnter();
    rsv->updateNodeData();
  }
  if (FixedNode* f = fixedNode(); f && isLive(f->_categoryBar.get())) f->_categoryBar->iconEnter();
  playZvhomeRoleUiSlideGuide();
}

LifeNode* MainbLayer::demonstratedBarRole() const {
  RoleScrollview* rsv = roleScrollview();
  if (!rsv) return nullptr;
  // Two searches in one pass: the nearest character to the screen's middle among those on screen,
  // and the nearest of all as a fallback when none is on screen.
  LifeNode* bestOn = nullptr;
  LifeNode* bestAll = nullptr;
  float dOn = std::numeric_limits<float>::max(), dAll = dOn;
  for (auto& h : rsv->_items) {
    LifeNode* r = h.get();
    if (!isLive(r) || r->_myType != "RoleNode" || r->getParent() != rsv) continue;
    Point c = worldCentre(r);
    float d = std::fabs(c.x - V.cw);
    // The upper limit has 120 to spare, so a character reaching slightly above the screen still
    // counts as on it.
    bool onScreen = c.x > 0 && c.x < V.w && c.y > 0 && c.y < V.h + 120;
    // Strictly nearer wins: on equal distance the earlier in the list stays.
    if (onScreen && d < dOn) {
      dOn = d;
      bestOn = r;
    }
    if (d < dAll) {
      dAll = d;
      bestAll = r;
    }
  }
  return bestOn ? bestOn : bestAll;
}

void MainbLayer::loadRoleGuideHand() {
  LifeNode* role = demonstratedBarRole();
  if (!role) {
    GuideTool.removeHand(this);
    return;
  }
  Point startWorld;
  if (Node* head = liveHead(role)) {
    float cy = role->worldpoint().y;
    float hy = head->worldpoint().y;
    // Starts 45% of the way from the character's own point up to its head: with heights 100 and
    // 300 that is 190. Without a live head, 55% of the box height serves instead.
    startWorld = Point(head->worldpoint().x, cy + (hy - cy) * 0.45f);
  } else {
    Rect b = role->getBoundingBoxWorld();
    startWorld = Point(b.getMinX() + b.size.width * 0.5f, b.getMinY() + b.size.height * 0.55f);
  }
  // The hand is added to this layer, so world points have to be turned into its own coordinates
  // first.
  Point start = toNodeSpace(startWorld);
  Point end = getRoleGuideHandEndPos(start);
  GuideTool.removeHand(this);
  _dragRoleHand = true;
  release_print("[GUIDE_TRACE][ZvhomeMainb:loadRoleGuideHand] role=", role->_name,
                " start=", start.x, start.y, " end=", end.x, end.y);
  GuideTool.loadHandGuide(this, start, end, 0);
}

Point MainbLayer::getRoleGuideHandEndPos(const Point& startPos) const {
  // Points straight up, at least 180 above the start and not below 350 plus the offset. With
  // offset 0, a start at 100 ends at 350 and a start at 200 ends at 380.
  return Point(startPos.x, std::max(startPos.y + 180, 350 + float(globals.Y_OFFSET())));
}

void MainbLayer::scheduleRefreshRoleGuideHand(float delay) {
  // Only one refresh is pending at a time; a new request replaces the old one and its delay.
  clearRoleGuideHandRefresh();
  _roleGuideHandRefreshAct = plan(
      [this] {
        // The timer has just fired, so its id is dropped first; otherwise a later clear would
        // unschedule an id that is no longer its own.
        _roleGuideHandRefreshAct = 0;
        if (hasFinishRoleGuide()) return;
        BaseMainLayer* ml = LifeTool.layer();
        // While a character is in the child's hand the refresh is put off in steps of 0.2 s, so
        // the hand does not appear in the middle of a drag.
        if (ml && isLive(ml->_inTouchRole.get())) {
          scheduleRefreshRoleGuideHand(0.2f);
          return;
        }
        loadRoleGuideHand();
      },
      delay);
}

void MainbLayer::clearRoleGuideHandRefresh() {
  if (_roleGuideHandRefreshAct) unschedule(_roleGuideHandRefreshAct);
  _roleGuideHandRefreshAct = 0;
}

bool MainbLayer::slideGuideHookInstalled() const {
  // target gives null when the callback is empty or of another type, and the id rules out an older
  // hook. The test for 0 covers the time before the first demonstration.
  auto* hook = _guideBeforeTouchCallback.target<SlideHook>();
  return hook && hook->state && hook->state->id == slideHookId_ && slideHookId_ != 0;
}

void MainbLayer::playZvhomeRoleUiSlideGuide() {
  // With no row to demonstrate on, the step is ended here so that the guide still moves on.
  if (!roleScrollview()) {
    roleIconGuideEnd();
    return;
  }
  if (_zvhomeRoleUiSlideGuidePlaying) return;
  _zvhomeRoleUiSlideGuidePlaying = true;
  // A hook already in place is not wrapped again; saving it as the previous one would make it run
  // as its own predecessor.
  if (!slideGuideHookInstalled()) {
    _zvhomeRoleUiSlideGuideOldBeforeTouchCallback = _guideBeforeTouchCallback;
    auto state = std::make_shared<SlideHook::State>();
    state->layer = Handle<Node>(self());
    state->previous = _zvhomeRoleUiSlideGuideOldBeforeTouchCallback;
    state->id = ++slideHookId_;
    _guideBeforeTouchCallback = SlideHook{state};
  }
  scheduleSlideLoop(ZVH_ROLE_UI_SLIDE_GUIDE_DELAY);
}

void MainbLayer::scheduleSlideLoop(float delay) {
  if (_zvhomeRoleUiSlideGuideAct) unschedule(_zvhomeRoleUiSlideGuideAct);
  _zvhomeRoleUiSlideGuideAct = plan([this] { slideLoop(); }, delay);
}

void MainbLayer::slideLoop() {
  _zvhomeRoleUiSlideGuideAct = 0;
  RoleScrollview* rsv = roleScrollview();
  // Ends the loop silently once the step is finished, the demonstration is stopped or the bar has
  // closed.
  if (hasFinishRoleGuide() || !_zvhomeRoleUiSlideGuidePlaying || !rsv || !rsv->_isEnter) return;
  release_print("[GUIDE_TRACE][ZvhomeMainb:playZvhomeRoleUiSlideGuide] loop");
  auto [start, end] = getZvhomeRoleUiSlideGuidePos();
  loadZvhomeRoleUiSlideHand(start, end);
  RoleScrollview::SlideDemo demo;
  // Distance and times are the ones the hand uses, so the row and the finger move together.
  demo.distance = ZVH_ROLE_UI_SLIDE_GUIDE_DISTANCE;
  demo.moveTime = ZVH_ROLE_UI_SLIDE_GUIDE_MOVE_TIME;
  demo.holdTime = ZVH_ROLE_UI_SLIDE_GUIDE_HOLD_TIME;
  demo.resetTime = ZVH_ROLE_UI_SLIDE_GUIDE_RESET_TIME;
  demo.allowTouch = true;
  Handle<Node> self(this->self());
  // Called by the row when a demonstration is over. It plans the next round after 0.35 s, so the
  // loop goes on until a touch or another stop. The handle covers a layer that is gone by then.
  demo.cb = [self] {
    auto* l = dynamic_cast<MainbLayer*>(self.get());
    if (!l || isNodeGone(l)) return;
    GuideTool.removeHand(l);
    RoleScrollview* r = l->roleScrollview();
    if (l->_zvhomeRoleUiSlideGuidePlaying && !l->hasFinishRoleGuide() && r && r->_isEnter)
      l->scheduleSlideLoop(0.35f);
  };
  rsv->playZvhomeGuideSlideDemo(demo);
}

std::pair<Point, Point> MainbLayer::getZvhomeRoleUiSlideGuidePos() {
  float yo = float(globals.Y_OFFSET());
  // 175 serves when the bar has no character. Otherwise the character's height is used, held
  // between 100 and 260 plus the offset: with offset 0, a centre at 300 gives 260.
  float y = 175 + yo;
  if (LifeNode* role = demonstratedBarRole())
    y = std::clamp(worldCentre(role).y, 100 + yo, 260 + yo);
  Point start(V.w - 160, y);
  Point end(start.x - ZVH_ROLE_UI_SLIDE_GUIDE_DISTANCE, y);
  return {toNodeSpace(start), toNodeSpace(end)};
}

void MainbLayer::loadZvhomeRoleUiSlideHand(const Point& start, const Point& end) {
  GuideTool.removeHand(this);
  auto hand = Sprite::create("common/guide/finger.png");
  hand->setAnchorPoint({0.2f, 0.9f});
  hand->p(start)->to(this, 99999);
  hand->hide();
  setNodeField(this, "_hande", hand.get());
  auto trail = Streak::create(0.5f, 1, 40, Color3(255, 255, 255), "common/guide/light.png");
  trail->p(start + Point(0, -10))->to(this, 9001);
  trail->hide();
  setNodeField(this, "_motionStreak", trail.get());
  const double move = ZVH_ROLE_UI_SLIDE_GUIDE_MOVE_TIME, hold = ZVH_ROLE_UI_SLIDE_GUIDE_HOLD_TIME,
               back = ZVH_ROLE_UI_SLIDE_GUIDE_RESET_TIME;
  hand->runAction(act::sequence({act::show(), act::moveTo(move, end), act::delay(hold),
                                 act::moveTo(back, start), act::hide()}));
  Handle<Node> self(this->self());
  // The trail shows only on the way out. It then waits out the hold and the return, so both nodes
  // are removed when the hand is back at its start.
  trail->runAction(act::sequence({act::show(), act::moveTo(move, end + Point(0, -10)), act::hide(),
                                  act::delay(hold + back), act::fn([self] {
                                    if (isLive(self.get())) GuideTool.removeHand(self.get());
                                  })}));
}

void MainbLayer::stopZvhomeRoleUiSlideGuide(const std::string& reason, bool finishRoleGuide) {
  RoleScrollview* rsv = roleScrollview();
  bool demoNodes = rsv && !rsv->_zvhomeGuideSlideDemoNodes.empty();
  // Nothing playing, planned or left over means nothing to do, so releaseZvhomeGuideRestrictions
  // can call this at any step.
  if (!_zvhomeRoleUiSlideGuidePlaying && !_zvhomeRoleUiSlideGuideAct && !demoNodes) return;
  // Blocks a second entry while the stop is under way, for instance from a callback set off by the
  // calls below.
  if (_zvhomeRoleUiSlideGuideStopping) return;
  _zvhomeRoleUiSlideGuideStopping = true;
  release_print("[GUIDE_TRACE][ZvhomeMainb:stopZvhomeRoleUiSlideGuide] reason=", reason,
                " finishRoleGuide=", finishRoleGuide);
  if (_zvhomeRoleUiSlideGuideAct) unschedule(_zvhomeRoleUiSlideGuideAct);
  _zvhomeRoleUiSlideGuideAct = 0;
  GuideTool.removeHand(this);
  if (rsv) rsv->stopZvhomeGuideSlideDemo(true);
  BeforeTouch old = _zvhomeRoleUiSlideGuideOldBeforeTouchCallback;
  _zvhomeRoleUiSlideGuideOldBeforeTouchCallback = nullptr;
  // The previous callback goes back only if this demonstration's hook is still the one installed;
  // a callback set by other code since then is kept.
  if (slideGuideHookInstalled()) _guideBeforeTouchCallback = old;
  _zvhomeRoleUiSlideGuidePlaying = false;
  _zvhomeRoleUiSlideGuideStopping = false;
  // Comes last, when the demonstration's state is already cleared, because roleIconGuideEnd can
  // lead straight on towards the sticker step.
  if (finishRoleGuide && !hasFinishRoleGuide()) roleIconGuideEnd();
}

void MainbLayer::stopRoleIconGuideAct() {
  if (_roleIconGuideAct) unschedule(_roleIconGuideAct);
  _roleIconGuideAct = 0;
}

void MainbLayer::roleIconGuideEnd() {
  if (hasFinishRoleGuide()) return;
  // Set first, since the pending hand refresh and the slide loop check it and give up.
  _hasFinishRoleGuide = true;
  FixedNode* f = fixedNode();
  DraggedCount c = getRoleGuideDraggedCount();
  Value barIsEnter = f && f->_bar ? Value(f->_bar->_isEnter) : Value();
  release_print("[GUIDE_TRACE][ZvhomeMainb:roleIconGuideEnd] dragged_count=", c.dragged,
                " item_out_count=", c.itemsGone, " role_add_count=", c.rolesAdded,
                " popup=", popupTag(), " barIsEnter=", barIsEnter);
  if (_dragRoleAct) unschedule(_dragRoleAct);
  _dragRoleAct = 0;
  clearRoleGuideHandRefresh();
  GuideTool.removeHand(this);
  restoreGuideTouchFilter();
  _dragRoleHand = false;
  stopRoleIconGuideAct();
  // Undoes the protection from roleIconGuide and lets the row move by itself again, so the child
  // can now scroll and close the bar.
  if (RoleScrollview* rsv = roleScrollview()) {
    rsv->_zvhomeGuideDisableScroll = false;
    rsv->_zvhomeGuideKeepRootTouchLock = false;
    rsv->_zvhomeGuidePreventQuit = false;
    rsv->_canTouch = true;
    rsv->setRoleTouch(true);
    rsv->updateNodeData();
    rsv->autoAct();
  }
  setNoTouchBoth(false);
  // Touch is open again but the strip stays locked until the sticker step is over.
  lockZvhomeGuideScreenMove("roleIconGuideEnd");
  // Has to be set before the check below: onZvhomeGuideRoleBarQuit returns at once without it. If
  // the bar is already closed no quit will follow, so the method is called from here.
  _waitRoleBarQuitForStickerGuide = true;
  release_print(
      "[GUIDE_TRACE][ZvhomeMainb:roleIconGuideEnd] wait role bar quit before sticker guide");
  if (f && isLive(f->_bar.get()) && !f->_bar->_isEnter) onZvhomeGuideRoleBarQuit();
}

// ---------------- Sticker step ----------------

void MainbLayer::onZvhomeGuideRoleBarQuit() {
  // Most closings of the bar have nothing to do with the guide; only the one awaited by
  // roleIconGuideEnd passes, and the flag is used up by it.
  if (!_waitRoleBarQuitForStickerGuide || _hasStartStickerGuide || _hasFinishStickerGuide ||
      isZvhomeGuideDone())
    return;
  _waitRoleBarQuitForStickerGuide = false;
  release_print(
      "[GUIDE_TRACE][ZvhomeMainb:onZvhomeGuideRoleBarQuit] start sticker guide after role bar "
      "quit");
  plan([this] { emojibarGuide(); }, ZVH_STICKER_GUIDE_START_DELAY);
}

void MainbLayer::emojibarGuide() {
  if (isZvhomeGuideDone()) return;
  startStickerGuide();
}

void MainbLayer::startStickerGuide() {
  // Asked again because the start was planned with a delay, during which the guide may have been
  // marked done.
  if (_hasStartStickerGuide || isZvhomeGuideDone()) return;
  _hasStartStickerGuide = true;
  release_print("[GUIDE_TRACE][ZvhomeMainb:startStickerGuide]");
  _stickerGuideStep = kEmoji;
  // Touch is opened before the check for the bar, and the strip lock is renewed; a halt for a
  // missing bar then releases the lock again.
  if (BaseMainLayer* ml = LifeTool.layer()) ml->_noTouch = false;
  lockZvhomeGuideScreenMove("startStickerGuide");
  if (!stickerBar()) {
    // Without the sticker bar the step could only wait for the child to leave.
    haltZvhomeGuide("missingStickerBar");
    return;
  }
  openEmojiBarForGuide(kEmoji);
  scheduleStickerGuideHand(kEmoji, 0.8f);
}

void MainbLayer::openEmojiBarForGuide(const std::string& key) {
  FixedNode* f = fixedNode();
  StickerBar* bar = stickerBar();
  if (!f || !bar) return;
  // Brings the sticker bar to a known state from whatever it was in: visible, the category icon in
  // place of the other one, entered, and on the page wanted. Used at both sticker steps, so it has
  // to work on a bar that is already open.
  bar->show();
  bar->iconEnter(true);
  if (isLive(f->_icon.get())) f->iconQuit(true);
  if (bar->_status != 1) bar->enter();
  if (StickerPage* page = bar->_bar.get(); isLive(page) && page->_key != key)
    bar->changeStickerBar(true);
  // The bar would otherwise close by itself while the child is still looking at the hand.
  bar->stopAutoQuitAct();
}

void MainbLayer::cancelStickerGuideHandSchedule(const std::string& reason) {
  // Raising the token makes every hand planned so far out of date, on top of unscheduling the
  // latest one.
  ++_stickerGuideHandScheduleToken;
  if (_stickerGuideHandScheduleAct) unschedule(_stickerGuideHandScheduleAct);
  _stickerGuideHandScheduleAct = 0;
  if (!reason.empty())
    release_print("[GUIDE_TRACE][ZvhomeMainb:cancelStickerGuideHandSchedule] reason=", reason,
                  " token=", _stickerGuideHandScheduleToken);
}

void MainbLayer::scheduleStickerGuideHand(const std::string& key, float delay) {
  cancelStickerGuideHandSchedule("schedule:" + key);
  // Taken after the cancel, which has just raised it. If the cancel makes it 4, this plan carries
  // 4, and any later cancel makes it 5, so the plan skips itself.
  int token = _stickerGuideHandScheduleToken;
  _stickerGuideHandScheduleAct = plan(
      [this, key, token] {
        _stickerGuideHandScheduleAct = 0;
        if (token != _stickerGuideHandScheduleToken || !_hasStartStickerGuide ||
            _hasFinishStickerGuide || _stickerGuideStep != key) {
          release_print("[GUIDE_TRACE][ZvhomeMainb:scheduleStickerGuideHand] skip key=", key,
                        " token=", token, " current_token=", _stickerGuideHandScheduleToken,
                        " step=", stepValue(), " finished=", _hasFinishStickerGuide);
          return;
        }
        loadStickerGuideHand(key);
      },
      delay);
}

// Returns nothing when the bar or its page is missing, which loadStickerGuideHand treats like a
// wrong page, as an empty optional equals no key.
std::optional<std::string> MainbLayer::getStickerGuideCurrentBarKey() const {
  StickerBar* bar = stickerBar();
  if (!bar) return std::nullopt;
  StickerPage* page = bar->_bar.get();
  if (!isLive(page)) return std::nullopt;
  return page->_key;
}

void MainbLayer::stopStickerGuideBarAutoMove(const std::string& key) {
  StickerBar* bar = stickerBar();
  if (!bar) return;
  bar->stopAutoQuitAct();
  StickerPage* page = nullptr;
  // Takes the page filed under the key and falls back to the one on show when that is missing or
  // gone.
  if (auto it = bar->_barList.find(key); it != bar->_barList.end()) page = it->second.get();
  if (!isLive(page)) page = bar->_bar.get();
  if (!isLive(page)) return;
  // The delayed scroll is a timer of the page, so it must be unscheduled there and not on this
  // layer. Stopping only the scroll would let this timer start it again.
  if (page->_delayAutoScroll) {
    page->unschedule(page->_delayAutoScroll);
    page->_delayAutoScroll = 0;
  }
  page->stopAutoScroll();
  page->stopSorptionAct();
}

Node* MainbLayer::getStickerGuideIcon(const std::string& key) const {
  StickerBar* bar = stickerBar();
  if (!bar) return nullptr;
  // Every key other than "movement" uses the emoji icons.
  const auto& icons = key == kMovement ? bar->_movementIcons : bar->_emojiIcons;
  // Prefers the first icon whose centre is on screen; if none is, the first live one still gives
  // the hand a start.
  for (auto& h : icons) {
    if (!isLive(h.get())) continue;
    Point c = worldCentre(h.get());
    if (c.x > 0 && c.x < V.w && c.y > 0 && c.y < V.h) return h.get();
  }
  for (auto& h : icons)
    if (isLive(h.get())) return h.get();
  return nullptr;
}

LifeNode* MainbLayer::getStickerGuideTargetRole() const {
  auto liveHuman = [](LifeNode* n) { return isLive(n) && isHuman(n); };
  // Order of choice: the child's own character, then this layer's humans outside the bar, its
  // humans inside the bar, "dd", and last the toolkit's layer. Only humans qualify.
  if (liveHuman(_diyRole.get())) return _diyRole.get();
  RoleScrollview* rsv = roleScrollview();
  auto search = [&](const std::vector<Handle<LifeNode>>& roles) -> LifeNode* {
    for (auto& h : roles)
      if (liveHuman(h.get()) && (!rsv || h->getParent() != rsv)) return h.get();
    for (auto& h : roles)
      if (liveHuman(h.get())) return h.get();
    return nullptr;
  };
  if (LifeNode* r = search(_roles)) return r;
  if (liveHuman(_dd.get())) return _dd.get();
  if (BaseMainLayer* ml = LifeTool.layer(); ml && ml != this) return search(ml->_roles);
  return nullptr;
}

void MainbLayer::loadStickerGuideHand(const std::string& key) {
  // The state may have changed since the hand was planned, so it is checked again; a hand still
  // showing for an old step is removed.
  if (!_hasStartStickerGuide || _hasFinishStickerGuide || _stickerGuideStep != key) {
    release_print("[GUIDE_TRACE][ZvhomeMainb:loadStickerGuideHand] skip invalid state key=", key,
                  " step=", stepValue(), " started=", _hasStartStickerGuide,
                  " finished=", _hasFinishStickerGuide);
    GuideTool.removeHand(this);
    return;
  }
  std::optional<std::string> current = getStickerGuideCurrentBarKey();
  if (current != key) {
    release_print("[GUIDE_TRACE][ZvhomeMainb:loadStickerGuideHand] skip hidden bar key=", key,
                  " current=", current);
    GuideTool.removeHand(this);
    return;
  }
  // The page is brought to rest before the icon is measured; a page still scrolling would carry
  // the icon away from the hand's start.
  stopStickerGuideBarAutoMove(key);
  Node* icon = getStickerGuideIcon(key);
  LifeNode* role = getStickerGuideTargetRole();
  if (!icon || !role) {
    release_print("[GUIDE_TRACE][ZvhomeMainb:loadStickerGuideHand] missing target key=", key);
    return;
  }
  Point start = toNodeSpace(worldCentre(icon));
  Node* head = liveHead(role);
  Point end = toNodeSpace(worldCentre(head ? head : role));
  GuideTool.removeHand(this);
  release_print("[GUIDE_TRACE][ZvhomeMainb:loadStickerGuideHand] key=", key, " start=", start.x,
                start.y, " end=", end.x, end.y);
  GuideTool.loadHandGuide(this, start, end, 0);
}

void MainbLayer::onNewUserStickerGuideSuccess(const std::string& key) {
  if (!_hasStartStickerGuide) return;
  release_print("[GUIDE_TRACE][ZvhomeMainb:onNewUserStickerGuideSuccess] key=", key,
                " step=", stepValue());
  // A sticker was placed, so a hand still waiting to appear is no longer wanted, whichever key it
  // was.
  cancelStickerGuideHandSchedule("success:" + key);
  // The key must match the current step: emoji leads to movement and movement ends the guide. A
  // sticker of the other kind moves no step.
  if (key == kEmoji && _stickerGuideStep == kEmoji) {
    _stickerGuideStep = kMovement;
    GuideTool.removeHand(this);
    openEmojiBarForGuide(kMovement);
    // The hand waits 1.05 s so that the page change started by openEmojiBarForGuide has time to
    // finish.
    scheduleStickerGuideHand(kMovement, 1.05f);
  } else if (key == kMovement && _stickerGuideStep == kMovement) {
    finishStickerGuide();
  }
}

bool MainbLayer::onNewUserStickerGuideClose() {
  // True tells the caller that the guide has dealt with the closing, including the bar itself;
  // false means no sticker step was running.
  if (!_hasStartStickerGuide || _hasFinishStickerGuide) return false;
  release_print("[GUIDE_TRACE][ZvhomeMainb:onNewUserStickerGuideClose] step=", stepValue());
  finishStickerGuide("close");
  return true;
}

void MainbLayer::onNewUserStickerGuideBarSwitchBegin(const std::string& fromKey) {
  if (!_hasStartStickerGuide || _hasFinishStickerGuide) return;
  release_print("[GUIDE_TRACE][ZvhomeMainb:onNewUserStickerGuideBarSwitchBegin] from=", fromKey,
                " step=", stepValue());
  // The icons move during a page change, so the hand and any planned one go;
  // onNewUserStickerGuideBarSwitchEnd brings the hand back.
  cancelStickerGuideHandSchedule("bar_switch_begin:" + fromKey);
  GuideTool.removeHand(this);
}

void MainbLayer::onNewUserStickerGuideBarSwitchEnd(const std::string& toKey) {
  if (!_hasStartStickerGuide || _hasFinishStickerGuide) return;
  release_print("[GUIDE_TRACE][ZvhomeMainb:onNewUserStickerGuideBarSwitchEnd] to=", toKey,
                " step=", stepValue());
  // On a page that does not belong to the step no hand is shown, until the child switches back.
  if (toKey == _stickerGuideStep) loadStickerGuideHand(toKey);
}

void MainbLayer::finishStickerGuide(std::optional<std::string> reason) {
  if (_hasFinishStickerGuide) return;
  // Set first, so the calls below cannot lead into a second finish, and the button refresh at the
  // end sees the guide as over.
  _hasFinishStickerGuide = true;
  std::string r = reason.value_or("complete");
  release_print("[GUIDE_TRACE][ZvhomeMainb:finishStickerGuide] reason=", r);
  cancelStickerGuideHandSchedule("finish:" + r);
  GuideTool.removeHand(this);
  markZvhomeGuideDone("finishStickerGuide:" + r);
  if (StickerBar* bar = stickerBar()) {
    // The two endings differ: a closing quits the bar now, while a completed step restarts the
    // timer that closes it later, so the child can go on using it.
    bar->stopAutoQuitAct();
    if (r == "close")
      bar->quit(true, true);
    else
      bar->autoQuitAct();
  }
  releaseZvhomeGuideRestrictions("finishStickerGuide");
  if (r == "close")
    if (FixedNode* f = fixedNode()) f->showAllIcons();
  // Comes after the flag, the done mark and the release, as the buttons' lock is worked out from
  // these.
  refreshZvhomeGuideButtonsVisible();
}

}  // namespace town::zvhome

// Registers the class under its package and module name, so the layer can be created from that
// name.
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.layer.MainbLayer", town::zvhome::MainbLayer);
