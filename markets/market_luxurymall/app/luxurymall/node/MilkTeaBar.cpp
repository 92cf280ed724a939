/*
 * Runs the milk-tea counter: a springy sign, a machine with a moving screen, a flap door over the
 * exit, and slots that take props. Machine, door and exit register handles on the main layer while
 * loading and find one another through it, so a lookup can come back null and is checked. A
 * finished game goes through `finishGame`, which reopens the door and loads drinks into the exit.
 * The tap events release `_touchTag` when they are done, the animated ones from their last step.
 * The door's state is saved on leaving and read back by its constructor.
 */
#include "app/luxurymall/node/MilkTeaBar.h"

#include "app/luxurymall/layer/MainLayer.h"
#include "engine/action.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

const char* kMachineDir = "luxurymall/1/static/milkteamachine/";

std::string machinePic(const std::string& name) { return std::string(kMachineDir) + name; }

// A node of another type, or one already gone, is treated as absent, so callers need just a null
// check.
template <class T>
T* liveAs(const Handle<LifeNode>& h) {
  auto* n = dynamic_cast<T*>(h.get());
  return n && !isNodeGone(n) ? n : nullptr;
}

}  // namespace

// These layer members are defined here because `dynamic_cast` needs the full class definitions.
S_milktea_machine* MainLayer::milkteaMachine() const { return liveAs<S_milktea_machine>(_milkteaMachine); }
S_milktea_door* MainLayer::milkteaDoor() const { return liveAs<S_milktea_door>(_milkteaDoor); }
S_milktea_exit* MainLayer::milkteaExit() const { return liveAs<S_milktea_exit>(_milkteaExit); }

// ---------------- Sign ----------------

void S_milktea_sign::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_milktea_sign";
  _ignoreDetect = true;
  _contentSize = Size(140, 213);
  // Resting places of the pearls in the cup's space. `signEvent` returns the pearls to them, so
  // the order must match the pictures and scales in `loadOther`.
  _pearlPos = {{99.3f, 43.9f}, {35.3f, 48.6f}, {59.3f, 45.6f}, {49.9f, 28.3f}, {87.0f, 32.7f}};
}

void S_milktea_sign::loadOther() {
  setContentSize(Size(140, 213));
  const std::string dir = "luxurymall/1/static/milkteasign/";
  Sprite::create(dir + "bottom.png")->p(94.0f, 14.8f)->to(this, 0);
  auto spring = Sprite::create(dir + "spring.png");
  // Anchored at its foot, the spring squashes and stretches from the base instead of around its
  // middle.
  spring->setAnchorPoint({0.5f, 0});
  spring->p(94.0f, 14.8f)->to(this, 1);
  _spring = spring;
  auto cup = Sprite::create(dir + "cup.png");
  cup->setAnchorPoint({0.5f, 0});
  cup->p(77.0f, 35.7f)->to(this, 2);
  _cup = cup;
  // The cup takes touches without keeping them, so a tap on it still bounces the sign.
  cup->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_NO_SWALLOWS); }, nullptr, nullptr,
                  nullptr});
  Sprite::create(dir + "top.png")->p(55.8f, 122.4f)->to(cup.get(), 99);
  Sprite::create(dir + "light.png")->p(60.5f, 45.7f)->to(cup.get(), 98);
  const int pics[5] = {1, 2, 3, 1, 2};
  const float scales[5] = {1, 0.85f, 1.1f, 1.1f, 1.1f};
  // Dropping old handles keeps the list index in step with `_pearlPos`.
  _pearls.clear();
  for (int i = 0; i < 5; ++i) {
    auto pearl = Sprite::create(dir + "pearl/" + std::to_string(pics[i]) + ".png");
    pearl->setScale(scales[i]);
    pearl->setPosition(_pearlPos[size_t(i)]);
    pearl->to(cup.get(), 10);
    _pearls.push_back(pearl);
  }
}

// Spring and cup share the same step times, so the cup rides the spring, while the pearls hop on
// their own random delays.
void S_milktea_sign::signEvent() {
  soundEffect.playEffect("sfx26152003");
  Handle<S_milktea_sign> self = handleOf(this);
  if (Sprite* spring = _spring.get()) {
    spring->stopAllActions();
    // The bounce takes 1.45 s and the extra 0.6 s brings it to 2.05 s. That is when the slowest
    // pearl lands (0.5 s delay plus 1.55 s of hops), so the tag is released with nothing still
    // moving. Changing one set of times means changing the other.
    spring->runAction(act::sequence({act::scaleTo(0.3, 1, 0.65f), act::scaleTo(0.25, 1, 1.15f), act::scaleTo(0.25, 1, 0.75f),
                                     act::scaleTo(0.2, 1, 1.1f), act::scaleTo(0.2, 1, 0.85f), act::scaleTo(0.15, 1, 1.05f),
                                     act::scaleTo(0.1, 1, 1), act::delay(0.6), act::fn([self] {
                                       if (S_milktea_sign* s = self.get()) s->_touchTag = false;
                                     })}));
  } else {
    // Without a spring there is no sequence to release the tag, so it is released at once.
    _touchTag = false;
  }
  // The moves are relative and add up to zero (-14 + 20 - 16 + 14 - 10 + 8 - 2), so the cup does
  // not drift over repeated taps.
  if (Sprite* cup = _cup.get())
    cup->runAction(act::sequence({act::moveBy(0.3, Point(0, -14)), act::moveBy(0.25, Point(0, 20)),
                                  act::moveBy(0.25, Point(0, -16)), act::moveBy(0.2, Point(0, 14)),
                                  act::moveBy(0.2, Point(0, -10)), act::moveBy(0.15, Point(0, 8)),
                                  act::moveBy(0.1, Point(0, -2))}));
  for (size_t i = 0; i < _pearls.size(); ++i) {
    Sprite* pearl = _pearls[i].get();
    if (!pearl) continue;
    // Hops start from the stored place, not the current one, so an interrupted hop leaves no
    // offset.
    Point home = _pearlPos[i];
    pearl->stopAllActions();
    pearl->setPosition(home);
    // Heights are drawn while the sequence is built. With a home y of 43.9, `up(20, 30)` gives a
    // point between 63.9 and 73.9.
    auto up = [home](int lo, int hi) { return Point(home.x, home.y + float(N.random(lo, hi))); };
    pearl->runAction(act::sequence({act::delay(N.random(0, 50) / 100.0), act::moveTo(0.3, up(20, 30)),
                                    act::moveTo(0.25, home), act::moveTo(0.25, up(14, 24)), act::moveTo(0.2, home),
                                    act::moveTo(0.2, up(8, 18)), act::moveTo(0.15, home), act::moveTo(0.1, up(2, 12)),
                                    act::moveTo(0.1, home)}));
  }
}

// ---------------- Machine ----------------

void S_milktea_machine::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_milktea_machine";
  if (_imgName.empty()) _imgName = machinePic("master.png");
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_milktea_machine::loadOther() {
  Sprite::create(machinePic("shadow.png"))->p(311.3f, 27.6f)->to(this, -11);
  // From here on the layer's `milkteaMachine()` can find this node.
  if (MainLayer* l = mallLayer()) l->_milkteaMachine = handleOf<LifeNode>(this);
}

void S_milktea_machine::initData() {
  auto light = Sprite::create(machinePic("machine_light.png"));
  light->setScale(0.99f);
  light->p(168.25f, 162)->to(this, 50);
  light->runAction(act::repeatForever(act::sequence({act::fadeTo(1, 180), act::fadeTo(1, 255)})));
}

// Level 1 gives nothing, level 3 gives two drinks (indices 1 and 2). The drinks are loaded even if
// the door is not found.
void S_milktea_machine::finishGame(int level) {
  if (level < 2) return;
  MainLayer* l = mallLayer();
  if (S_milktea_door* door = l ? l->milkteaDoor() : nullptr) {
    // `doorEvent` toggles, so the door is first forced shut without animation; whatever state it
    // was in, it then opens. Stopping its actions also drops a pending end callback that would
    // otherwise act on the new run. Cups are checked inside `doorEvent`, before the new drinks
    // exist.
    door->stopAllActions();
    door->_status = 1;
    door->closeDoor();
    door->doorEvent();
  }
  for (int i = 1; i <= level - 1; ++i) loadNewMilktea(i);
}

// Places one drink at a random spot low in the exit and saves it. Nothing happens without an exit,
// and nothing is saved if loading returns null.
void S_milktea_machine::loadNewMilktea(int index) {
  MainLayer* l = mallLayer();
  S_milktea_exit* exit = l ? l->milkteaExit() : nullptr;
  if (!exit) return;
  Value params = Value::table();
  params["position"] = Value(Point(float(N.random(30, 110)), float(N.random(5, 10))));
  // Index 1 becomes tag 50, index 2 becomes 51.
  params["tag"] = 49 + index;
  Value entry = Value::object({{"node", Value("D_drinks")}, {"params", params}});
  LifeNode* drink = LifeTool.loadUI(entry, exit);
  if (!drink) return;
  LifeTool.saveData(drink);
  drink->updateNodeData();
}

void S_milktea_machine::elasticAction() {
  tapBounce(this, {{1.03f, 0.97f}, {0.97f, 1.03f}, {1, 1}}, 0.1f);
}

// ---------------- Touch area and screen ----------------

namespace {

// Shared by the touch area and the screen, so a tap on either one makes the machine itself bounce.
void openPlay() {
  MainLayer* l = mallLayer();
  if (!l) return;
  l->loadMilkTeaPopup();
  if (S_milktea_machine* m = l->milkteaMachine()) m->elasticAction();
}

}  // namespace

void S_milktea_touch::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_milktea_touch";
  if (_imgName.empty()) _imgName = machinePic("master.png");
  _ignoreDetect = true;
}

void S_milktea_touch::touchEvent() {
  openPlay();
  // The tag is released straight away, as no animation has to finish first.
  _touchTag = false;
}

void S_milktea_screen::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_milktea_screen";
  if (_imgName.empty()) _imgName = machinePic("screen.png");
  _ignoreDetect = true;
}

// The clip node must exist before `initData` runs, which puts the wave and the bone inside it and
// skips both if it is missing.
void S_milktea_screen::onRender() {
  TapFixture::onRender();
  auto stencil = Sprite::create(machinePic("clip.png"));
  stencil->p(74.9f, 67.3f);
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0);
  // Not inverted: content shows inside the stencil's shape, not around it.
  clip->setInverted(false);
  clip->to(this, 99);
  _clip = clip;
}

void S_milktea_screen::loadOther() {
  // Order 999 keeps the frame above the clipped content, which sits at 99.
  Sprite::create(machinePic("border.png"))->p(108.2f, 67.3f)->to(this, 999);
  Sprite::create(machinePic("choose.png"))->p(178.8f, 67.3f)->to(this, 999);
  auto light = Sprite::create(machinePic("light.png"));
  light->p(109.2f, 66.3f)->to(this, 999);
  _light = light;
}

void S_milktea_screen::initData() {
  if (Sprite* light = _light.get())
    light->runAction(act::repeatForever(act::sequence({act::fadeTo(1, 50), act::fadeTo(1, 255)})));
  ClipNode* clip = _clip.get();
  if (!clip) return;
  std::vector<std::string> frames;
  for (int i = 1; i <= 11; ++i) frames.push_back(machinePic("wave/" + std::to_string(i) + ".png"));
  auto wave = Sprite::create(frames.front());
  wave->setAnchorPoint({0.5f, 0});
  wave->p(75.5f, 6.3f)->to(clip, 999);
  // Eleven frames at 0.06 s make a loop of 0.66 s.
  wave->runAction(act::repeatForever(act::frames(frames, 0.06)));
  _wave = wave;
  auto bone = ScreenBone::make(this);
  bone->setScale(1.3f);
  bone->p(114.8f, 142.3f)->to(clip, 999);
  // Starts the first run by hand; later runs come from `movementHandler`.
  bone->xsp1_01();
  _screenBone = bone;
}

void S_milktea_screen::screenEvent() {
  openPlay();
  _touchTag = false;
}

// The bone has to be owned by a shared pointer, because `movementHandler` takes a weak one from
// it. Without a screen, `_screen` stays empty.
std::shared_ptr<ScreenBone> ScreenBone::make(S_milktea_screen* screen) {
  auto b = std::make_shared<ScreenBone>();
  ArmatureParams ap;
  ap.file = "bone/xsp1";
  ap.armatureName = "xsp1";
  b->ctor(ap);
  b->unbindArmatureTouch();
  if (screen) b->_screen = handleOf(screen);
  return b;
}

void ScreenBone::xsp1_01() { play("xsp1_01", 0); }

// Replays the movement one second after its kind 1 event, which makes a loop with a pause. The
// weak pointer keeps the waiting callback from holding the bone alive.
void ScreenBone::movementHandler(int kind, const std::string& movement) {
  if (kind != 1 || movement != "xsp1_01") return;
  std::weak_ptr<ScreenBone> wp = selfAs<ScreenBone>();
  runAction(act::sequence({act::delay(1), act::fn([wp] {
                             if (auto b = wp.lock()) b->xsp1_01();
                           })}));
}

// ---------------- Exit ----------------

void S_milktea_exit::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_milktea_exit";
  if (_imgName.empty()) _imgName = machinePic("exit.png");
  _ignoreTouch = true;
}

void S_milktea_exit::loadOther() {
  if (MainLayer* l = mallLayer()) l->_milkteaExit = handleOf<LifeNode>(this);
}

// Picks the direct children that are cups without a `_colorId`. They are gathered first, so the
// child list is not being walked while `appearWater` changes them.
void S_milktea_exit::detectCup() {
  std::vector<GenericProp*> cups;
  for (auto& c : getChildren())
    if (auto* cup = dynamic_cast<GenericProp*>(c.get()); cup && cup->_categoryName == "d_cup" && !cup->_colorId)
      cups.push_back(cup);
  for (GenericProp* cup : cups) cup->appearWater(N.random(26, 34));
}

// False leaves the drop to others. The node's own box is measured, without its children, and its
// middle must lie above the exit's bottom edge.
bool S_milktea_exit::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  if (!(b.w < 140 && b.h < 100)) return false;
  if (!(b.p.x > 0 && b.p.x < getContentSize().width && b.p.y > -b.h / 2)) return false;
  // Half the width is kept inside a margin of 10: a prop 60 wide gets x between 40 and 110.
  clampPoint(b.p, 10 + b.w / 2, 140 - b.w / 2, 2.0f, 20.0f);
  putInto(node, this, b.p);
  return true;
}

// ---------------- Door ----------------

void S_milktea_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_milktea_door";
  // A status other than 2 is read as closed (1).
  _status = paramInt(params, "status", 1) == 2 ? 2 : 1;
  _imgName = pose(_status).picture;
}

// Both poses hang from the top centre, so the upward fold shrinks towards the top edge. The open
// picture sits 7 units further left.
FlapPose S_milktea_door::pose(int status) const {
  std::string pic = machinePic("door/" + std::to_string(status == 2 ? 2 : 1) + ".png");
  if (status == 2) return {pic, Point(0.5f, 1), Point(124.1f, 114.8f)};
  return {pic, Point(0.5f, 1), Point(131.1f, 114.8f)};
}

void S_milktea_door::loadOther() {
  if (MainLayer* l = mallLayer()) l->_milkteaDoor = handleOf<LifeNode>(this);
}

// The pose decides the position, overriding the one the node was placed with.
void S_milktea_door::initData() { setPosition(pose(_status).pos); }

void S_milktea_door::openDoor() {
  applyFlapPose(this, pose(2));
  updateNodeData();
}

// Jumps to the pose without animation and leaves `_status` alone, so the caller sets that itself,
// as `finishGame` does.
void S_milktea_door::closeDoor() {
  applyFlapPose(this, pose(1));
  updateNodeData();
}

// A shut door claims whatever is dropped on it and sends it to the floor; an open one declines.
bool S_milktea_door::staticJudgeNode(LifeNode* node) {
  if (!node || _status != 1) return false;
  node->placeFloor();
  return true;
}

// The status flips before the animation starts, so drops are judged by the new state at once. The
// tag stays set until the flap's end callback.
void S_milktea_door::doorEvent() {
  _touchTag = true;
  _status = _status == 1 ? 2 : 1;
  if (_status == 2)
    openDoorAction();
  else
    closeDoorAction();
}

void S_milktea_door::openDoorAction() {
  soundEffect.playEffect("sfx26149002");
  MainLayer* l = mallLayer();
  // Cups are filled as the door begins to move, before the flap swaps its picture.
  if (S_milktea_exit* exit = l ? l->milkteaExit() : nullptr) exit->detectCup();
  Handle<S_milktea_door> self = handleOf(this);
  // The sound has been played above, so the empty name keeps `flapOpen` from playing one.
  flapOpen(this, pose(2), "", [self] {
    if (S_milktea_door* d = self.get()) {
      d->_touchTag = false;
      d->updateNodeData();
    }
  }, FlapFold::Up);
}

void S_milktea_door::closeDoorAction() {
  Handle<S_milktea_door> self = handleOf(this);
  flapClose(this, pose(1), "sfx26149001", [self] {
    if (S_milktea_door* d = self.get()) {
      d->_touchTag = false;
      d->updateNodeData();
    }
  }, FlapFold::Up);
}

void S_milktea_door::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // Stored under the same key the constructor reads, so the door comes back as it was left.
  setSavedParam(this, "status", _status);
}

// ---------------- Desk ----------------

void S_milktea_desk::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_milktea_desk";
  if (_imgName.empty()) _imgName = "luxurymall/1/static/milkteadesk/master.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_milktea_signup::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_milktea_signup";
  if (_imgName.empty()) _imgName = "luxurymall/1/static/milkteadesk/signup.png";
  _ignoreDetect = true;
}

void S_milktea_signup::signupEvent() {
  Handle<S_milktea_signup> self = handleOf(this);
  // Three steps of 0.1 s, so the tag is released after 0.3 s.
  tapBounce(this, {{1.03f, 0.97f}, {0.97f, 1.03f}, {1, 1}}, 0.1f, [self] {
    if (S_milktea_signup* s = self.get()) s->_touchTag = false;
  });
}

bool S_milktea_empty::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  if (!(b.w < 250 && b.h < 250)) return false;
  // Drops up to 20 units past either side of the 140 wide slot are accepted and pulled in: a prop
  // 40 wide let go at x -15 lands at 20.
  if (!(b.p.x > -20 && b.p.x < 160 && b.p.y > -b.h / 2)) return false;
  clampPoint(b.p, b.w / 2, 140 - b.w / 2, 5.0f, maxY_);
  putInto(node, this, b.p);
  return true;
}

Rect S_milktea_empty1::getInteractiveBox() {
  Rect box = S_milktea_empty::getInteractiveBox();
  // The origin stays put, so the box grows in one direction: 100 high becomes 200.
  box.size.height *= 2;
  return box;
}

void S_milktea_empty1::ctor(const Value& params) {
  S_milktea_empty::ctor(params);
  // Set after the base constructor, so this name is the one that stays.
  _categoryName = "s_milktea_empty1";
}

void S_milktea_empty2::ctor(const Value& params) {
  S_milktea_empty::ctor(params);
  _categoryName = "s_milktea_empty2";
}

}  // namespace town::luxurymall

namespace town::luxurymall {
// The registered name is built from the class name, so renaming a class also changes the path it
// is registered under.
#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_milktea_sign);
MALL_CLASS(S_milktea_machine);
MALL_CLASS(S_milktea_touch);
MALL_CLASS(S_milktea_screen);
MALL_CLASS(S_milktea_exit);
MALL_CLASS(S_milktea_door);
MALL_CLASS(S_milktea_desk);
MALL_CLASS(S_milktea_signup);
MALL_CLASS(S_milktea_empty1);
MALL_CLASS(S_milktea_empty2);
#undef MALL_CLASS
}  // namespace town::luxurymall
