/*
 * Sorts dropped props into the basin's zones and runs its water. The `_isFloat` flag, set for bowl
 * props, links the two halves: canFloat reads it to tell which props may bob. S_tap toggles the
 * sink through `_isOpen`; opening starts the stream, splash, water levels, sound and cups, and the
 * rising levels then start the floating. Stopping cancels those actions before it plays the
 * closing ones, so neither direction leaves a late callback of the other behind.
 */
#include "app/zvhome/node/S_wash_basin.h"

#include <cmath>

#include "engine/action.h"
#include "engine/random.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/action_fn.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {
constexpr const char* kStreamFrames = "zvhome/2/static/washbasin/tap/";
constexpr const char* kSplashFrames = "zvhome/2/static/washbasin/waterflower/";
constexpr const char* kLevelPicture = "zvhome/2/static/washbasin/water.png";
struct Level {
  float base;  // vertical scale at rest
  int z;
};
// Bowl props are placed at depth 873, between these two levels, so one level is drawn in front of
// them and the other behind.
constexpr Level kLevels[2] = {{0.5f, 998}, {0.2f, 423}};
constexpr int kMoveTag = 0x7d01;
}  // namespace

// ---------------- Basin ----------------

void S_wash_basin::ctor(const Value& params) {
  S_baseSink::ctor(params);
  _imgName = "zvhome/2/static/washbasin/master.png";
  _colorId = 4;
  // Cups read the water colour they are filled with from here.
  fields["_colorId"] = _colorId;
}

void S_wash_basin::loadOther() {
  wet::picture(this, "zvhome/2/static/washbasin/mask1.png", Point(110.9f, 72.2f), 400);
  wet::picture(this, "zvhome/2/static/washbasin/mask2.png", Point(129.7f, 140.0f), 999);
  auto stream = wet::picture(this, std::string(kStreamFrames) + "1.png", Point(152, 142), 401,
                             Point(0.5f, 0));
  // The anchor is at the bottom centre, so this stretch lengthens the stream upwards from its
  // foot.
  stream->setScaleY(1.8f);
  stream->hide();
  _water = Handle<Node>(stream);
  auto splash = wet::picture(this, std::string(kSplashFrames) + "1.png", Point(152, 142), 401);
  splash->hide();
  _waterFlower = Handle<Node>(splash);
  _waters = {_water};
  setOpenTag(stream.get(), false);
}

void S_wash_basin::initData() {
  for (LifeNode* c : wet::lifeChildren(this)) {
    if (c->_myType != "DynamicNode") continue;
    Point p = snode::dropPoint(c, this, false);
    // Restores the flag for props already in the bowl. judgeDynamicNode puts bowl props at height
    // 126, while ledge props end left of 80 and shelf props lie at 45 or lower, so neither passes
    // this test.
    if (p.x >= 95 && p.y >= 116) wet::setFlag(c, "_isFloat", true);
  }
}

bool S_wash_basin::canFloat(LifeNode* item) const {
  return item && item->_myType == "DynamicNode" && wet::flag(item, "_isFloat");
}

S_wash_basin::Zone S_wash_basin::zoneOf(Point p) {
  if (p.y > 85 && p.x < 80) return Zone::Ledge;
  if (p.y > 85 && p.x > 80) return Zone::Bowl;
  return Zone::Shelf;
}

bool S_wash_basin::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getCascadeBoundingBoxWorld();
  Point p = snode::dropPoint(node, this, true);
  // Size is tested in world units, whereas `p` is in the basin's own space. Anything too large,
  // below the basin's origin or not a DynamicNode goes to the floor.
  bool floorIt =
      box.size.width > 60 || box.size.height > 180 || p.y < 0 || node->_myType != "DynamicNode";
  if (floorIt) {
    placeFloorFor(node, 0, true);
    return true;
  }
  judgeDynamicNode(node, p);
  return true;
}

void S_wash_basin::judgeDynamicNode(LifeNode* node, Point p) {
  float w = wet::dropOf(node, this).w;
  Zone zone = zoneOf(p);
  int z = 0;
  switch (zone) {
    case Zone::Ledge:
      Tool.limitNodePos(p, 15 + w / 2, 80 - w / 2, 109, 116);
      z = int(999 - p.y);
      break;
    case Zone::Bowl:
      // The margins grow with the prop so that its sides stay inside: a width of 20 allows x from
      // 105 to 155. The height is fixed at 126, so bowl props share one waterline.
      Tool.limitNodePos(p, 95 + w / 2, 165 - w / 2, 126, 126);
      z = int(999 - p.y);
      break;
    case Zone::Shelf:
      Tool.limitNodePos(p, 35 + w / 2, 185 - w / 2, 30, 45);
      z = int(300 - p.y);
      break;
  }
  // Written for each zone, so a prop moved from the bowl to the ledge or shelf loses its old flag.
  wet::setFlag(node, "_isFloat", zone == Zone::Bowl);
  PlaceParams pp;
  pp.pos = p + wet::anchorShift(node);
  pp.z = z;
  pp.high = 5;
  node->placeNode(this, pp);
}

void S_wash_basin::nodeTouchBegan(LifeNode* node) { wet::setFlag(node, "_isFloat", false); }

bool S_wash_basin::canBeTouch(const Point& world) {
  // Refusing the touch here leaves it for the tap; onTouchBegan2 makes the same test and forwards
  // a touch that reaches the basin anyway.
  for (LifeNode* c : wet::lifeChildren(this))
    if (auto* tap = dynamic_cast<S_tap*>(c);
        tap && tap->isVisible() && tap->getBoundingBoxWorld().containsPoint(world))
      return false;
  return wet::StripTouch<S_baseSink>::canBeTouch(world);
}

void S_wash_basin::onTouchBegan2(float x, float y, const Touches& t) {
  for (LifeNode* c : wet::lifeChildren(this))
    if (auto* tap = dynamic_cast<S_tap*>(c);
        tap && tap->isVisible() && tap->getBoundingBoxWorld().containsPoint(Point(x, y))) {
      tap->touchEvent();
      return;
    }
  wet::StripTouch<S_baseSink>::onTouchBegan2(x, y, t);
}

void S_wash_basin::waterFlowsOut(std::optional<int>) {
  if (_isOpen) return;
  auto* stream = dynamic_cast<Sprite*>(_water.get());
  auto* splash = dynamic_cast<Sprite*>(_waterFlower.get());
  _isOpen = true;
  if (stream) {
    stream->show();
    // Cancels a closing run still in progress, whose last step would hide the stream that has just
    // been shown.
    stream->stopAllActions();
  }
  loadWave();
  if (stream) {
    setOpenTag(stream, true);
    Handle<Node> hs(stream->self());
    Handle<Node> hf(splash ? splash->self() : nullptr);
    // The splash starts from the stream's sequence, once the opening frames are done. stopWater
    // stops the stream's actions, so closing early also cancels this pending start.
    stream->runAction(act::sequence(
        {act::frames(wet::framePaths(kStreamFrames, 1, 3), 0.1), act::fn([hs, hf] {
           if (Node* s = hs.get())
             s->runAction(
                 act::repeatForever(act::frames(wet::framePaths(kStreamFrames, 3, 10), 0.1)));
           if (Node* f = hf.get()) {
             f->show();
             f->runAction(
                 act::repeatForever(act::frames(wet::framePaths(kSplashFrames, 1, 7), 0.1)));
           }
         })}));
  }
  playWaterSound();
  for (LifeNode* c : wet::lifeChildren(this))
    if (c->_categoryName == "d_cup")
      if (auto* cup = dynamic_cast<GenericProp*>(c)) cup->canAppearWater(this);
}

void S_wash_basin::playWaterSound() {
  // Stops the previous sound first, so that two water sounds never overlap under one handle.
  wet::stopSound(_waterSound);
  _waterSound = wet::playAreaEffect(kWaterSound, this, true);
}

void S_wash_basin::loadWave() {
  _waves.resize(2);
  Handle<S_wash_basin> h = snode::handleOf(this);
  for (size_t i = 0; i < 2; ++i) {
    const Level& lv = kLevels[i];
    Node* w = _waves[i].get();
    if (w && !isNodeGone(w)) {
      // A level can still be shrinking after a quick stop and restart. Stopping its actions
      // cancels the removal at their end, and the picture is used again.
      w->stopAllActions();
    } else {
      auto s = wet::picture(this, kLevelPicture, Point(130, 135), lv.z, Point(0.5f, 0));
      s->setScale(0.8f, lv.base);
      actionFn.shaderWave(s.get());
      s->userData()["_offY"] = lv.base;
      _waves[i] = Handle<Node>(s);
      w = s.get();
    }
    // Each level overshoots a little and settles: a base of 0.5 rises to 1.4 and rests at 1.35, a
    // base of 0.2 rises to 0.56 and rests at 0.54.
    w->runAction(act::sequence({act::ease(act::scaleTo(0.9, 0.8f, lv.base * 2.8f), "sineInOut"),
                                act::fn([h] {
                                  if (auto* b = h.get()) b->nodeFloating();
                                }),
                                act::scaleTo(0.1, 0.8f, lv.base * 2.7f)}));
  }
}

void S_wash_basin::nodeFloatingAct(int index, LifeNode* item) {
  if (!item) return;
  float dir = index % 2 == 1 ? 1.f : -1.f;
  float dis = float(rng().random(20, 40)) / 10.f;
  float t = float(rng().random(50, 60)) / 100.f;
  // The tag replaces a bob still running instead of adding a second one. Each bob moves out and
  // back by the same amount, so a completed one leaves the prop where it began; odd and even
  // indexes swing in opposite directions.
  item->stopActionByTag(kMoveTag);
  int id = item->runAction(act::sequence({act::moveBy(t, Point(-dis * dir, -dir)),
                                          act::moveBy(t, Point(dis * dir, dir))}),
                           kMoveTag);
  item->fields["_moveAct"] = id;
  if (auto* p = dynamic_cast<GenericProp*>(item); p && p->offers("dirtyFadeOut")) p->dirtyFadeOut();
}

void S_wash_basin::stopWater(std::optional<int>) {
  if (!_isOpen) return;
  _isOpen = false;
  // Clears the pending automatic stop along with its id, so it cannot fire into a later run of
  // water.
  if (_autoAct) unschedule(_autoAct);
  _autoAct = 0;
  Node* stream = _water.get();
  if (stream) stream->stopAllActions();
  if (Node* splash = _waterFlower.get()) {
    splash->stopAllActions();
    splash->hide();
  }
  if (stream) {
    setOpenTag(stream, false);
    stream->runAction(
        act::sequence({act::frames(wet::framePaths(kStreamFrames, 10, 12), 0.1), act::hide()}));
  }
  stopFloat();
  for (size_t i = 0; i < _waves.size() && i < 2; ++i) {
    Node* w = _waves[i].get();
    if (!w || isNodeGone(w)) continue;
    w->stopAllActions();
    // Sinks back to the resting height in 0.6 seconds and then removes the picture; loadWave makes
    // a new one next time.
    w->runAction(act::sequence(
        {act::ease(act::scaleTo(0.6, 0.5f, kLevels[i].base), "sineIn"), act::remove()}));
  }
  wet::stopSound(_waterSound);
  SoundHandle drain = soundEffect.playEffect(kDrainSound, false);
  if (drain) {
    plan([drain] { wet::playTail(drain, 5); }, 1.0f / 20);
  }
}

// ---------------- Tap ----------------

void S_tap::ctor(const Value& params) {
  StaticNode::ctor(params);
  if (_imgName.empty()) _imgName = "zvhome/2/static/washbasin/watertap.png";
  _ignoreDetect = true;
}

void S_tap::loadOther() {
  if (auto* sink = dynamic_cast<S_baseSink*>(getParent()))
    sink->_tap = snode::handleOf<LifeNode>(this);
}

void S_tap::onTouchBegan2(float, float, const Touches&) { touchEvent(); }

void S_tap::touchEvent() {
  auto* sink = dynamic_cast<S_baseSink*>(getParent());
  // Taps are ignored until the bounce reports its end, and a tap whose parent is not a sink does
  // nothing.
  if (_isTouch || !sink) return;
  _isTouch = true;
  if (sink->_autoAct) {
    sink->unschedule(sink->_autoAct);
    sink->_autoAct = 0;
  }
  Handle<S_tap> h = snode::handleOf(this);
  wet::pressBounce(this, wet::ownScale(this), [h] {
    if (auto* t = h.get()) t->_isTouch = false;
  });
  if (sink->_isOpen)
    sink->stopWater();
  else
    sink->waterFlowsOut();
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_wash_basin", S_wash_basin);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_tap", S_tap);

}  // namespace town::zvhome
