/*
 * Runs one draw per accepted tap: onTouchBegan2 starts the shake, the sound and the swirl, a timed
 * action calls closeMachine, and the settling capsules lead to createCandy. _isTouch stays set
 * through the whole round and blocks further taps. _candys and _candyPos run in parallel, so a
 * capsule's index also gives its resting point.
 */
#include "app/supermarket/node/S_lotteryMachine.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::supermarket {

namespace {
constexpr const char* kFolder = "supermarket/static/lotterymachine/";
Point kGlobeAt(88.4f, 162.2f);
}  // namespace

const std::vector<Point>& S_lotteryMachine::restingPoints() {
  static const std::vector<Point> points = {
      {144.6f, 137.6f}, {113.2f, 112.1f}, {70.4f, 109.3f}, {39.7f, 128.0f}, {26.6f, 162.5f},
      {33.5f, 89.4f},   {142.8f, 170.5f}, {117.9f, 148.9f}, {89.2f, 140.3f}, {63.7f, 150.0f},
      {60.0f, 157.8f},  {121.5f, 160.6f}, {90.1f, 126.8f}, {88.5f, 175.9f}};
  return points;
}

// Builds the eight nested prize descriptions once and hands out a deep copy, so a caller may
// change its prize freely. The number is clamped: 0 gives colour 1 and 9 gives colour 8.
Value S_lotteryMachine::prizeTemplate(int n) {
  static const std::vector<Value> templates = [] {
    std::vector<Value> out;
    for (int c = 1; c <= kColours; ++c) {
      Value card = Value::object(
          {{"node", Value("D_normal")},
           {"params", Value::object({{"imgName", Value("supermarket/dynamic/card/" + std::to_string(c) + ".png")}})}});
      if (c <= 6) card["params"]["size"] = Value(0.8);
      out.push_back(Value::object(
          {{"node", Value("D_packaging")},
           {"params", Value::object({{"imgName", Value("supermarket/dynamic/ball/" + std::to_string(c) + ".png")},
                                     {"position", Value(kOutlet)}})},
           {"child", Value::list({card})}}));
    }
    return out;
  }();
  // A fresh copy: the templates never change.
  return templates[std::clamp(n, 1, kColours) - 1].deepCopy();
}

void S_lotteryMachine::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_lotteryMachine";
  if (_imgName.empty()) _imgName = std::string(kFolder) + "1.png";
  _ignoreDetect = true;
  _candyPos = restingPoints();
}

void S_lotteryMachine::loadOther() {
  snode::addPicture(this, std::string(kFolder) + "mask1.png", kGlobeAt, 999);
  snode::addPicture(this, std::string(kFolder) + "mask2.png", Point(86.0f, 232.9f), 999);
  _button = Handle<Sprite>(snode::addPicture(this, std::string(kFolder) + "button.png", Point(86.1f, 66.4f), 999));
}

void S_lotteryMachine::initData() {
  // Kept as the place to return to after shaking, so it has to be read while the machine stands
  // still.
  _restPos = getPosition();
  auto stencil = Sprite::create(std::string(kFolder) + "mask1.png");
  stencil->setPosition(kGlobeAt);
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  addChild(clip, 550);
  _clip = Handle<ClipNode>(clip);
  // Needs at least kCapsules resting points, since each capsule takes the point at its own index.
  for (int i = 1; i <= kCapsules; ++i) {
    // The modulo keeps the colours within 1 to 8: capsules 1 to 7 get colours 2 to 8, capsule 8
    // gets 1, and capsules 9 to 14 get 2 to 7.
    auto capsule = Sprite::create("supermarket/dynamic/ball/" + std::to_string(i % kColours + 1) + ".png");
    capsule->setPosition(_candyPos[i - 1]);
    clip->addChild(capsule, 50);
    _candys.push_back(Handle<Sprite>(capsule));
  }
}

void S_lotteryMachine::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  // Has to come before the shake and the timed close, which run on this same node and would
  // otherwise be cancelled with the rest.
  stopAllActions();
  shakeAction(this);
  candyEffect();
  // The knob's turn and return take 0.3 + 2.6 = 2.9 s and so end just before the 3 s swirl does.
  if (Sprite* knob = _button.get())
    knob->runAction(act::sequence({act::rotateTo(0.3, 90), act::rotateTo(2.6, 0)}));
  Handle<S_lotteryMachine> h = snode::handleOf(this);
  runAction(act::sequence({act::delay(kSwirlSeconds), act::fn([h] {
                             if (auto* m = h.get()) m->closeMachine();
                           })}));
}

std::vector<std::vector<Point>> S_lotteryMachine::getRandomPos(int count) const {
  std::vector<std::vector<Point>> out;
  for (int c = 0; c < count; ++c) {
    std::vector<Point> copy = _candyPos;
    // Shuffles from the back: the last open slot is swapped with a random one at or before it, and
    // the 1-based draw is lowered to a 0-based index.
    for (size_t i = copy.size(); i > 1; --i) std::swap(copy[i - 1], copy[size_t(rng().random(1, int(i))) - 1]);
    out.push_back(copy);
  }
  return out;
}

void S_lotteryMachine::candyEffect() {
  std::vector<std::vector<Point>> shuffled = getRandomPos(5);
  // Each shuffle is a permutation of the resting points, so in the same lap no two capsules head
  // for the same point. The random lap times of 0.35 to 0.55 s and the start delays keep them from
  // moving in step.
  for (size_t i = 0; i < _candys.size(); ++i) {
    Sprite* capsule = _candys[i].get();
    if (!capsule) continue;
    std::vector<ActionPtr> laps;
    for (int k = 0; k < 4; ++k)
      laps.push_back(act::moveOval(0.3 + rng().random(1, 5) * 0.05, shuffled[size_t(k)][i], 10, 15, true, 15));
    // The endless laps start after the capsule's own delay.
    ActionPtr swirl = act::repeatForever(act::sequence(laps));
    Handle<Sprite> h = _candys[i];
    capsule->runAction(act::sequence({act::delay(rng().random(1, 5) * 0.031), act::fn([h, swirl] {
                                        if (Sprite* c = h.get()) c->runAction(swirl);
                                      })}));
  }
}

void S_lotteryMachine::closeMachine() {
  stopActSound();
  stopShakeAction(this);
  Handle<S_lotteryMachine> h = snode::handleOf(this);
  for (size_t i = 0; i < _candys.size(); ++i) {
    Sprite* capsule = _candys[i].get();
    if (!capsule) continue;
    // The swirl repeats forever, so it must be stopped before the capsule is sent to its resting
    // point.
    capsule->stopAllActions();
    Point rest = _candyPos[i];
    // Only the last capsule releases the prize, so a round gives one. It does so 0.35 to 0.55 s
    // into settling, when its first move ends; a further 0.6 s of hop and pause passes before a
    // capsule clears _isTouch.
    bool last = i + 1 == size_t(kCapsules);
    capsule->runAction(act::sequence(
        {act::spawn({act::moveOval(0.3 + rng().random(1, 5) * 0.05, rest, 10, 15, true, 30),
                     act::jumpTo(0.3, rest, 20, 1)}),
         act::fn([h, last] {
           if (auto* m = h.get(); m && last) m->createCandy();
         }),
         act::jumpTo(0.3, rest, 20, 1), act::delay(0.3), act::fn([h] {
           if (auto* m = h.get()) m->_isTouch = false;
         })}));
  }
}

LifeNode* S_lotteryMachine::createCandy() {
  // Starting from 0, this gives 1, 2 and so on up to 8, then 1 again. It advances before loading,
  // so a prize that fails to load still uses up its colour.
  _createIndex = _createIndex % kColours + 1;
  LifeNode* prize = LifeTool.loadUIAndChild(prizeTemplate(_createIndex), this);
  if (!prize) return nullptr;
  prize->_ignoreTouch = true;
  // Lower than the globe clip at 550 and the fixed pictures at 999, so among the machine's
  // children the prize is drawn behind them.
  prize->setLocalZOrder(501);
  Handle<LifeNode> p = snode::handleOf(prize);
  // The prize may disappear during its fall, so the landing step looks it up again and checks it
  // before placing it on the floor.
  prize->runAction(act::sequence({act::jumpTo(0.3, Point(90, -40), 20, 1), act::fn([p] {
                                    if (LifeNode* n = p.get(); n && !isNodeGone(n)) n->placeFloor();
                                  })}));
  return prize;
}

void S_lotteryMachine::shakeAction(Node* node) {
  playActSound();
  // One cycle moves -1, +2 and -1, a sum of 0, so the machine does not drift however long it
  // shakes.
  node->runAction(act::repeatForever(act::sequence({act::moveBy(0.025, Point(-1, 0)),
                                                    act::moveBy(0.05, Point(2, 0)),
                                                    act::moveBy(0.052, Point(-1, 0))})),
                  kShakeTag);
}

void S_lotteryMachine::stopShakeAction(Node* node) {
  // Stopping by tag leaves the node's other actions alone. The shake can end in mid-cycle, off by
  // a point, hence the return to the stored position.
  node->stopActionByTag(kShakeTag);
  node->setPosition(_restPos);
}

void S_lotteryMachine::playActSound() {
  // The old sound is stopped before its handle is overwritten, because afterwards nothing here
  // could stop it.
  if (_actSound) sound.stopSound(_actSound);
  _actSound = soundEffect.playEffect("sfx26116009");
  snode::areaSound(_actSound, getPosition(), V.w_2, V.w_2 + 100);
}

void S_lotteryMachine::stopActSound() {
  if (_actSound) sound.stopSound(_actSound);
  // An empty handle makes a repeated stop do nothing.
  _actSound = SoundHandle();
}

}  // namespace town::supermarket
