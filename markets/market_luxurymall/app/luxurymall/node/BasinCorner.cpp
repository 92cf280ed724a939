/*
 * Runs the fixtures of the washroom corner: places to put small props, a tap that fills cups, and
 * a dryer, lamp and plant that answer a touch. The tap and the sink work together through the node
 * tree, since running water looks among the children of the tap's parent for cups at counter
 * height. The tap and the lamp keep their state in `_status`, read from the entry in `ctor` and
 * saved when the scene is left. Timed effects set a flag that their last action clears, and they
 * reach the node through a handle in case it has gone by then.
 */
#include "app/luxurymall/node/BasinCorner.h"

#include <cmath>

#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

constexpr const char* kTapFrames = "luxurymall/2/static/toilet_sink/tap/";
// Height dividing ledge from counter, shared by `S_toilet_sink::staticJudgeNode` and
// `cupFullWater`, so that a cup put on the ledge is not filled.
constexpr float kLedgeY = 170;

std::vector<std::string> tapFrames(int from, int to) {
  std::vector<std::string> out;
  // Both ends are included: 3 to 10 gives eight pictures.
  for (int i = from; i <= to; ++i) out.push_back(kTapFrames + std::to_string(i) + ".png");
  return out;
}

}  // namespace

// ---------------- Sink ----------------

void S_toilet_sink::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toilet_sink";
}

bool S_toilet_sink::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  if (b.w > 60) return false;
  float width = getContentSize().width;
  // Above 170 any x is accepted and pulled onto the ledge, at y 200 to 210. The width here comes
  // from the interactive box, not from the drop box.
  if (b.p.y > kLedgeY) {
    float w = node->getInteractiveBox().size.width;
    clampPoint(b.p, 10 + w / 2, 125 - w / 2, 200.0f, 210.0f);
  } else if (b.p.y > 0 && b.p.x > 70 && b.p.x < width) {
    // The counter has a single height, 95. A prop 40 wide dropped at (80, 50) lands at (130, 95).
    clampPoint(b.p, 110 + b.w / 2, width - b.w / 2 - 50, 95.0f, 95.0f);
  } else {
    return false;
  }
  putInto(node, this, b.p);
  return true;
}

// ---------------- Tap ----------------

void S_toilet_tap::ctor(const Value& params) {
  S_baseSink::ctor(params);
  _categoryName = "s_toilet_tap";
  // Anything but 2, a missing value included, counts as 1, the closed tap.
  _status = paramInt(params, "status", 1) == 2 ? 2 : 1;
}

void S_toilet_tap::loadOther() {
  auto water = snode::addPicture(this, std::string(kTapFrames) + "1.png", Point(8.8f, 41.2f), -1, Point(0.5f, 1));
  water->setScale(2);
  water->hide();
  _water = Handle<Node>(water);
  _waters = {_water};
  if (auto p = snode::addParticle(this, "shop_shuihua", Point(5, -5.3f), 1)) {
    // The emitter is stopped and started again with the tap, so it must not remove itself once its
    // particles have run out.
    p->setAutoRemoveOnFinish(false);
    p->stopSystem();
    _paritcle = Handle<ParticleSystem>(p);
  }
}

void S_toilet_tap::initData() {
  // Brings back water that was running when the status was saved. It relies on `loadOther` having
  // set the water and particle handles.
  if (_status == 2) waterFlowsOut();
}

void S_toilet_tap::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  touchEvent();
}

void S_toilet_tap::touchEvent() {
  // Blocks further touches for the 0.2 seconds of the squash, which ends on `s`, while the water
  // itself switches at once.
  _isTouch = true;
  float s = relativeScale(getParent(), _size);
  Handle<S_toilet_tap> self = handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 1.1f * s, 0.9f * s), act::scaleTo(0.1, s, s), act::fn([self] {
                             if (auto* t = self.get()) t->_isTouch = false;
                           })}));
  if (_isOpen) stopWater();
  else waterFlowsOut();
}

void S_toilet_tap::waterFlowsOut(std::optional<int>) {
  _status = 2;
  _isOpen = true;
  if (Node* w = _water.get()) {
    w->show();
    // Closing runs under the same tag and ends in a hide. Left running, it would hide the water
    // again just after a quick reopening.
    w->stopActionByTag(kFramesTag);
    // Pictures 1 to 3 play once as the water starts, then 3 to 10 repeat until the tag is stopped.
    ActionPtr run = act::sequence({act::frames(tapFrames(1, 3), 0.1), act::repeatForever(act::frames(tapFrames(3, 10), 0.1))});
    w->runAction(run, kFramesTag);
  }
  if (ParticleSystem* p = _paritcle.get()) p->resetSystem();
  playWaterSound();
  cupFullWater();
}

void S_toilet_tap::stopWater(std::optional<int>) {
  _status = 1;
  _isOpen = false;
  if (Node* w = _water.get()) {
    w->stopActionByTag(kFramesTag);
    // Plays the last pictures, 10 to 12, before hiding, so the stream runs out instead of
    // vanishing.
    w->runAction(act::sequence({act::frames(tapFrames(10, 12), 0.1), act::hide()}), kFramesTag);
  }
  if (ParticleSystem* p = _paritcle.get()) p->stopSystem();
  stopWaterSound();
}

void S_toilet_tap::cupFullWater() {
  auto* sink = asLife(getParent());
  if (!sink) return;
  // Walks a copy of the list, so the loop stays valid if filling a cup changes the sink's
  // children.
  std::vector<NodePtr> kids = sink->getChildren();
  for (auto& c : kids) {
    LifeNode* cup = asLife(c.get());
    if (cup && !isNodeGone(cup) && cup->_categoryName == "d_cup" && cup->getPositionY() <= kLedgeY)
      fillCup(cup, _colorId);
  }
}

void S_toilet_tap::onExitTransitionStart() {
  // Stored under the key that `ctor` reads, so the tap comes back open or closed as it was left.
  setSavedParam(this, "status", _status);
  S_baseSink::onExitTransitionStart();
}

// ---------------- Shelf ----------------

void S_toilet_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toilet_shelf";
}

void S_toilet_shelf::loadOther() {
  snode::addPicture(this, "luxurymall/2/static/toilet_shelf/2.png", Point(52.5f, 86.3f), 999);
  for (Point at : {Point(49.3f, 73), Point(49.8f, 164)}) {
    auto lamp = snode::addPicture(this, "luxurymall/2/static/toilet_shelf/lamp.png", at, 998);
    // The light is a child of its lamp, drawn behind it and anchored at its top middle so that it
    // hangs down.
    snode::addPicture(lamp.get(), "luxurymall/2/static/toilet_shelf/light.png", Point(49.3f, 15.1f), -1, Point(0.5f, 1));
  }
}

void S_toilet_shelf::initData() {
  // Gives what already stands on the shelf the same 0.9 reduction that a drop gets through
  // `how.size`.
  for (auto& c : getChildren())
    if (LifeNode* l = asLife(c.get()); (isProp(l) || isRole(l)) && !isNodeGone(l))
      l->setScale(relativeScale(this, 0.9f * l->_size));
}

bool S_toilet_shelf::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  Rect r = node->getCascadeBoundingBoxWorld();
  // Judged at the size it will have on the shelf: a side of 70 counts as 63 and fits, one of 73
  // counts as 65.7 and does not.
  if (!(0.9f * r.size.width < 65 && 0.9f * r.size.height < 65)) return false;
  Point p = snode::dropPoint(node, this, true);
  // Design units to a thousandth, so that a drop on the line between the boards is on it.
  p.y = std::round(p.y * 1000) / 1000;
  float width = getContentSize().width;
  if (!(p.x > 0 && p.x < width)) return false;
  float w = r.size.width;
  // A drop at y 30 goes to 10 on the lower board, one at 75 to 80 on the upper. Exactly 70 belongs
  // to neither and is refused, as is 70.0004 after the rounding.
  if (p.y > 0 && p.y < 70) {
    clampPoint(p, w / 2 + 10, width - w / 2 - 10, 10.0f, 10.0f);
  } else if (p.y > 70) {
    clampPoint(p, w / 2 + 10, width - w / 2 - 10, 80.0f, 90.0f);
  } else {
    return false;
  }
  PlaceParams how;
  how.size = 0.9f * node->_size;
  how.high = 1;
  putInto(node, this, p, how);
  return true;
}

// ---------------- Hand dryer ----------------

void S_toilet_handdryer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toilet_handdryer";
  _ignoreDetect = true;
}

void S_toilet_handdryer::loadOther() {
  snode::addPicture(this, "luxurymall/2/static/handdryer/shadow.png", Point(46.4f, 37.2f), -5);
}

void S_toilet_handdryer::onTouchBegan2(float, float, const Touches&) {
  if (_openMachine) return;
  _openMachine = true;
  openMachine();
}

void S_toilet_handdryer::openMachine() {
  soundEffect.playEffect("sfx26142018");
  loadWind();
  Handle<S_toilet_handdryer> self = handleOf(this);
  // Twenty shakes of 0.1 seconds make 2 seconds. Each step right is undone by one left, so the
  // dryer ends where it began.
  runAction(act::sequence({act::repeat(act::sequence({act::moveBy(0.05, Point(1, 0)), act::moveBy(0.05, Point(-1, 0))}), 20),
                           act::fn([self] {
                             if (auto* d = self.get()) d->_openMachine = false;
                           })}));
}

void S_toilet_handdryer::loadWind() {
  const std::string d = "luxurymall/2/static/handdryer/wind";
  auto wind = snode::addPicture(this, d + "1.png", Point(50.2f, 18.5f), -1, Point(0.5f, 1));
  // Grows from nothing at its top edge. The spawn lasts as long as its 2 second delay, then the
  // wind shrinks for 0.3 seconds and removes itself, which also ends the endless picture loop.
  wind->setScale(0);
  wind->runAction(act::repeatForever(act::frames({d + "1.png", d + "2.png"}, 0.1)));
  wind->runAction(act::sequence({act::spawn({act::ease(act::scaleTo(0.3, 1, 1), "sineout"), act::delay(2)}),
                                 act::ease(act::scaleTo(0.3, 0.3f, 0.3f), "sineout"), act::remove()}));
}

// ---------------- Lamp and plant ----------------

void S_toilet_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toilet_lamp";
  _ignoreDetect = true;
  _status = paramInt(params, "status", 1) == 2 ? 2 : 1;
  _imgName = "luxurymall/2/static/toilet_lamp/" + std::to_string(_status) + ".png";
}

void S_toilet_lamp::initData() {
  if (_status == 2) display("luxurymall/2/static/toilet_lamp/2.png");
}

void S_toilet_lamp::lampEvent() {
  _status = _status == 1 ? 2 : 1;
  // `_status` has already been switched here, so the sound belongs to the new state.
  soundEffect.playEffect(_status == 1 ? "sfx26106006" : "sfx26106005");
  display("luxurymall/2/static/toilet_lamp/" + std::to_string(_status) + ".png");
}

void S_toilet_lamp::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "status", _status);
}

void S_toilet_plant::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toilet_plant";
  _ignoreDetect = true;
}

void S_toilet_plant::lampEvent() {
  // Touches during the wobble are ignored; the flag is cleared by the callback given to
  // `tapBounce`.
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26122044");
  Handle<S_toilet_plant> self = handleOf(this);
  tapBounce(this, {{1.03f, 0.97f}, {0.97f, 1.03f}, {1, 1}}, 0.1f, [self] {
    if (auto* p = self.get()) p->_isTouch = false;
  });
}

#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_toilet_sink);
MALL_CLASS(S_toilet_tap);
MALL_CLASS(S_toilet_shelf);
MALL_CLASS(S_toilet_handdryer);
MALL_CLASS(S_toilet_lamp);
MALL_CLASS(S_toilet_plant);
#undef MALL_CLASS

}  // namespace town::luxurymall
