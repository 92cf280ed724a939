/*
 * Runs the water of a kitchen sink and takes dropped items into it. A touch on the tap reaches
 * touchEvent, which reads the sink's _isOpen and calls waterFlowsOut or stopWater; those drive the
 * stream, splash, waves, sound and a timer that closes the sink by itself. The tap finds the sink
 * through its parent and the sink finds the tap through _tap, so either side can move the lever.
 * The drain drop keeps its own loop, which ends on _drainageOver rather than on _isOpen. Drops of
 * items go through staticJudgeNode, then judgeDynamicNode for the landing point.
 */
#include "app/zvhome/node/S_kitchen_sink.h"

#include "app/zvhome/node/DropPoint.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/log.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {

// Both ends are included: 1 to 3 gives 1.png, 2.png and 3.png; a from above to gives an empty
// list.
std::vector<std::string> frameList(const std::string& folder, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(folder + std::to_string(i) + ".png");
  return out;
}

const char* kWaterFrames = "zvhome/1/static/kitchen/sink/water/";
const char* kSplashFrames = "zvhome/1/static/kitchen/sink/waterflower/";

// The drain path in the lower pipe's space.
const Point kDrainPath[6] = {Point(3.9f, 47.2f),  Point(3.9f, 16.3f),  Point(16.8f, 15.4f),
                             Point(19.1f, 27.8f), Point(29.1f, 26.7f), Point(30.2f, 23.7f)};

float waveOffY(int i) { return i == 0 ? 0.5f : 0.2f; }

}  // namespace

// ---------------- Sink ----------------

void S_kitchen_sink::ctor(const Value& params) {
  S_baseSink::ctor(params);
  _categoryName = "s_kitchen_sink";
  _colorId = 4;
}

void S_kitchen_sink::loadOther() {
  setContentSize(kContentSize);
  // At 9999 the front covers the items and also the nearer wave, which loadWave puts at 9998.
  _front = Handle<Sprite>(addPicture(this, "zvhome/1/static/kitchen/sink/1.png",
                                     Point(75.8f, isDeviceX4() ? 21.8f : 21), 9999));
  // Anchored at its bottom centre, so the vertical stretch of 2.2 lengthens the stream upwards and
  // its foot stays at y 26.
  auto stream = addPicture(this, "zvhome/1/static/kitchen/sink/water/6.png", Point(94.4f, 26), 401,
                           Point(0.5f, 0));
  stream->setScaleY(2.2f);
  stream->hide();
  _water = Handle<Node>(stream);
  auto splash =
      addPicture(this, "zvhome/1/static/kitchen/sink/waterflower/1.png", Point(94.4f, 27), 401);
  splash->hide();
  _waterFlower = Handle<Node>(splash);
  _waters = {_water};
  // Two empty slots; loadWave fills them when the water first runs.
  _waves.assign(2, Handle<Node>());
  loadSewer();
}

// The pipe hangs on the grandparent, so the sink must already be attached when this runs. If there
// is none, _drainageWater stays empty and drainage returns at once.
void S_kitchen_sink::loadSewer() {
  Node* holder = getParent();
  Node* below = holder ? holder->getParent() : nullptr;
  if (!below) {
    release_print("[S_kitchen_sink] no furniture under the sink: the drain pipe is left out");
    return;
  }
  auto upper = addPicture(below, "zvhome/1/static/kitchen/sewer/1.png", Point(371, 144.7f), 1);
  auto lower =
      addPicture(upper.get(), "zvhome/1/static/kitchen/sewer/2.png", Point(65.1f, -22.3f), -1);
  addPicture(lower.get(), "zvhome/1/static/kitchen/sewer/3.png", Point(30.6f, 2.6f), -1);
  auto drop =
      addPicture(lower.get(), "zvhome/1/static/kitchen/sewer/3.png", Point(4.1f, 47.2f), -1);
  // Invisible until a trip scales it up.
  drop->setScale(0);
  _drainageWater = Handle<Node>(drop);
}

void S_kitchen_sink::onEnterTransitionFinish() {
  S_baseSink::onEnterTransitionFinish();
  publishOnLayer("_kitchenSink", this);
}

// Picks rim or basin and always yields a point. On the rims an item 20 wide is kept at x 10 to 46
// on the left or 120 to 133 on the right, at height 55.
std::optional<Point> S_kitchen_sink::judgeDynamicNode(LifeNode* node, Point pos, float w) {
  Point at;
  if (pos.y > 52 && node->_categoryName != "d_pot" && below(w, 70)) {
    // The two strips of rim beside the basin.
    at = pos;
    if (pos.x < 60)
      Tool.limitNodePos(at, w / 2, 56 - w / 2);
    else
      Tool.limitNodePos(at, 110 + w / 2, 143 - w / 2);
    at.y = 55;
  } else {
    // Wider items must lie lower: a width of 40 allows y up to 15, a width of 60 only up to 5.
    float top = std::min(15.0f, 65 - w);
    at = pos;
    Tool.limitNodePos(at, 16 + w / 2, 132 - w / 2, 0, top);
  }
  at += bottomOffset(node, this, node->_size);
  // This tool has one fixed place, which replaces the computed point and its offset.
  if (node->_categoryName == "d_clean_tool" && node->_tag == 6) at = Point(70, 20);
  return at;
}

bool S_kitchen_sink::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  DropBox b = dropBox(node, this);
  Size box = cascadeSizeIn(node, this);
  // The child count includes the sink's own pictures, and the waves while they exist, not just the
  // items.
  if (isProp(node) && b.p.y > 0 && int(getChildrenCount()) < kMaxChildren && atMost(b.h, 80) &&
      below(box.width, 130)) {
    if (auto at = judgeDynamicNode(node, b.p, b.w)) {
      placeInsideAt(node, this, *at, InsidePlace{});
      return true;
    }
  }
  auto* holder = asLife(getParent());
  return holder ? holder->staticJudgeNode(node) : false;
}

// Stops the movement whose action id is stored on the item, so it does not go on pulling at an
// item being picked up. The pointer form of any_cast gives null for another type instead of
// throwing.
void S_kitchen_sink::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  auto it = node->fields.find("_moveAct");
  if (it == node->fields.end()) return;
  if (auto* id = std::any_cast<int>(&it->second)) node->stopAction(*id);
  node->fields.erase(it);
}

bool S_kitchen_sink::canFloat(LifeNode* item) const {
  if (!isProp(item)) return false;
  float y = snode::dropPoint(item, this, true).y;
  // Rim items are set at 55, above this limit, so they stay still.
  return y >= 0 && y < 53;
}

// Zero means no timer is pending, so repeated calls do nothing.
void S_kitchen_sink::cancelAutoStop() {
  if (_autoAct) unschedule(_autoAct);
  _autoAct = 0;
}

// May be called while water runs or while it is still closing: old actions are stopped first and
// the timer starts anew.
void S_kitchen_sink::waterFlowsOut(std::optional<int>) {
  if (auto* tap = dynamic_cast<S_kitchen_tap*>(_tap.get()); tap && !isNodeGone(tap))
    tap->openSwitch();
  Handle<S_kitchen_sink> self = snode::handleOf(this);
  Node* stream = _water.get();
  if (stream) {
    stream->show();
    // Also cancels the hide that ends a closing still in progress.
    stream->stopAllActions();
  }
  _isOpen = true;
  _drainageOver = false;
  if (stream) setOpenTag(stream, true);
  plan(
      [self] {
        if (auto* s = self.get()) s->drainage(1);
      },
      kDrainDelay);
  loadWave();
  if (stream) {
    Handle<Node> splash = _waterFlower;
    // The stream first falls through frames 1 to 3; only then does the splash start, and the
    // stream loops over 3 to 10.
    stream->runAction(act::sequence(
        {act::frames(frameList(kWaterFrames, 1, 3), 0.1), act::fn([splash] {
           if (Node* f = splash.get()) {
             f->stopAllActions();
             f->show();
             f->runAction(act::repeatForever(act::frames(frameList(kSplashFrames, 1, 7), 0.1)));
           }
         }),
         act::repeatForever(act::frames(frameList(kWaterFrames, 3, 10), 0.1))}));
  }
  playWaterSound();
  cupFullWater();
  cancelAutoStop();
  _autoAct = plan(
      [self] {
        if (auto* s = self.get()) {
          // Cleared before stopWater, whose cancelAutoStop would otherwise unschedule the timer
          // that is just firing.
          s->_autoAct = 0;
          s->stopWater();
        }
      },
      kAutoStop);
}

void S_kitchen_sink::loadWave() {
  if (_waves.size() < 2) _waves.resize(2);
  Handle<S_kitchen_sink> self = snode::handleOf(this);
  for (int i = 0; i < 2; ++i) {
    Node* wave = _waves[size_t(i)].get();
    float offY = waveOffY(i);
    if (wave && !isNodeGone(wave)) {
      // A wave still shrinking from the last closing is reused; stopping its actions also cancels
      // its removal.
      wave->stopAllActions();
    } else {
      // The height starts at 0 and the anchor is at the bottom, so scaling raises the surface from
      // y 20. One wave lies behind the items and one in front.
      auto w = addPicture(this, "zvhome/1/static/kitchen/sink/water.png", Point(75.9f, 20),
                          i == 0 ? 0 : 9998, Point(0.5f, 0));
      w->setScale(1.3f, 0);
      w->userData()["_offX"] = 1.3f;
      w->userData()["_offY"] = offY;
      actionFn.shaderWave(w.get());
      _waves[size_t(i)] = Handle<Node>(w);
      wave = w.get();
    }
    // Each wave overshoots slightly and settles: the back one rises to 1.4 and drops to 1.35, the
    // front one to 0.56 and 0.54. Floating begins at the peak, after 0.9 s.
    wave->runAction(act::sequence({act::ease(act::scaleTo(0.9, 1.3f, 2.8f * offY), "sineinout"),
                                   act::fn([self] {
                                     if (auto* s = self.get()) s->nodeFloating();
                                   }),
                                   act::scaleTo(0.1, 1.3f, 2.7f * offY)}));
  }
}

void S_kitchen_sink::stopWater(std::optional<int>) {
  if (auto* tap = dynamic_cast<S_kitchen_tap*>(_tap.get()); tap && !isNodeGone(tap))
    tap->closeSwitch();
  cancelAutoStop();
  _isOpen = false;
  Node* stream = _water.get();
  if (stream) stream->stopAllActions();
  if (Node* f = _waterFlower.get()) {
    f->stopAllActions();
    f->hide();
  }
  if (stream) {
    setOpenTag(stream, false);
    stream->runAction(
        act::sequence({act::frames(frameList(kWaterFrames, 10, 12), 0.1), act::hide()}));
  }
  stopFloat();
  Handle<S_kitchen_sink> self = snode::handleOf(this);
  for (auto& h : _waves) {
    Node* wave = h.get();
    if (!wave || isNodeGone(wave)) continue;
    wave->stopAllActions();
    Handle<Node> wh(wave->self());
    wave->runAction(act::sequence(
        {act::ease(act::scaleTo(0.6, wave->getScaleX(), 0), "sinein"), act::fn([self, wh] {
           // Set only when a wave has sunk, so the drop goes on running for 0.6 s after closing
           // and then finishes its trip.
           if (auto* s = self.get()) s->_drainageOver = true;
           if (Node* w = wh.get()) w->remove();
         })}));
  }
  stopWaterSound();
}

// Index 1 puts the drop back at the start and grows it; a higher index goes on from where the drop
// is. Index 4, for example, visits points 4, 5 and 6.
void S_kitchen_sink::drainage(int index) {
  Node* drop = _drainageWater.get();
  if (!drop) return;
  drop->stopAllActions();
  index = std::clamp(index, 1, 6);
  std::vector<ActionPtr> steps;
  Point from = drop->getPosition();
  if (index == 1) {
    ++_drainageTrips;
    drop->setPosition(kDrainPath[0]);
    from = kDrainPath[0];
    steps.push_back(act::scaleTo(0.2, 1, 1));
  }
  for (int k = std::max(index, 2); k <= 6; ++k) {
    Point to = kDrainPath[k - 1];
    // Constant speed of 200 units per second: the first leg of 30.9 units takes about 0.15 s.
    steps.push_back(act::moveTo(from.distance(to) / 200.0, to));
    from = to;
  }
  steps.push_back(act::scaleTo(0.2, 0, 0));
  Handle<S_kitchen_sink> self = snode::handleOf(this);
  steps.push_back(act::fn([self] {
    S_kitchen_sink* s = self.get();
    // Each trip starts the next one until the flag is set.
    if (s && !s->_drainageOver) s->drainage(1);
  }));
  drop->runAction(act::sequence(steps));
}

// ---------------- Tap ----------------

void S_kitchen_tap::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_kitchen_tap";
  if (_imgName.empty()) _imgName = "zvhome/1/static/kitchen/tap/1.png";
  _ignoreDetect = true;
}

void S_kitchen_tap::loadOther() {
  // The anchor is the pivot around which openSwitch and closeSwitch turn the lever.
  _switch = Handle<Sprite>(addPicture(this, "zvhome/1/static/kitchen/tap/2.png", Point(3.1f, 8.7f),
                                      0, Point(0.6f, 0.2f)));
}

void S_kitchen_tap::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  if (S_baseSink* s = sink()) s->_tap = snode::handleOf<LifeNode>(this);
}

void S_kitchen_tap::onTouchBegan2(float, float, const Touches&) {
  // Touches are ignored for the 0.2 s of the squash, until its last step clears the flag.
  if (_isTouch) return;
  _isTouch = true;
  touchEvent();
}

void S_kitchen_tap::touchEvent() {
  S_baseSink* s = sink();
  // The timer must go before the state changes, or an old one could close water that was just
  // opened.
  if (auto* k = dynamic_cast<S_kitchen_sink*>(s))
    k->cancelAutoStop();
  else if (s && s->_autoAct) {
    s->unschedule(s->_autoAct);
    s->_autoAct = 0;
  }
  float base = ownScale(this);
  Handle<S_kitchen_tap> self = snode::handleOf(this);
  runAction(act::sequence(
      {act::scaleTo(0.1, 1.1f * base, 0.9f * base), act::scaleTo(0.1, base, base), act::fn([self] {
         if (auto* t = self.get()) t->_isTouch = false;
       })}));
  // On a parent that is not a sink the tap only squashes.
  if (!s) return;
  if (s->_isOpen) {
    closeSwitch();
    s->stopWater();
  } else {
    openSwitch();
    s->waterFlowsOut();
  }
}

void S_kitchen_tap::openSwitch() {
  // A touch gets here twice, directly and through the sink's _tap; stopping the first turn lets
  // the second replace it. The target angle is absolute, so nothing adds up.
  if (Sprite* lever = _switch.get()) {
    lever->stopAllActions();
    lever->runAction(act::ease(act::rotateTo(0.5, -30), "backout"));
  }
}

void S_kitchen_tap::closeSwitch() {
  if (Sprite* lever = _switch.get()) {
    lever->stopAllActions();
    lever->runAction(act::ease(act::rotateTo(0.5, 0), "backout"));
  }
}

TOWN_PACKAGE_CLASS("zvhome", S_kitchen_sink::kModule, S_kitchen_sink);
TOWN_PACKAGE_CLASS("zvhome", S_kitchen_tap::kModule, S_kitchen_tap);

}  // namespace town::zvhome
