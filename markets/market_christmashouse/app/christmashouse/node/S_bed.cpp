/*
 * Lets one character sleep in the bed and props lie on it. A drop goes through staticJudgeNode(),
 * which picks the spot, the depth and, for a character, the sleeping pose. The place number is
 * kept on the character and in _places, and stopSleepEvent() clears both when the character is
 * picked up. After loading, initData() rebuilds this state from the saved children. The depths
 * must fit together: sleeper 49, quilt 50, mattress props 360 to 405, second picture 900, head-end
 * props 1800 to 1845.
 */
#include "app/christmashouse/node/S_bed.h"

#include <cmath>

#include "app/christmashouse/node/ChristmasNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

namespace {
// The place a sleeper holds, kept on the character while it lies in the bed.
constexpr const char* kSleepIndex = "_sleepIndex";
// 0 means no place is held. The field must be stored as an int, as sleepEvnet() does, or the cast
// throws.
int sleepIndexOf(LifeNode* n) {
  auto it = n->fields.find(kSleepIndex);
  return it == n->fields.end() ? 0 : std::any_cast<int>(it->second);
}
}  // namespace

void S_bed::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bed";
  _imgName = "christmashouse/static/bed/1.png";
  _canPlaceRole = true;
  _places = {0, 1};
}

void S_bed::loadOther() {
  _quilt = Handle<Sprite>(snode::addPicture(this, "christmashouse/static/bed/1_1.png", {188.9f, 178.5f}, 50));
  snode::addPicture(this, "christmashouse/static/bed/1_2.png", {178.6f, 69.8f}, 900);
}

void S_bed::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->isRemoved() || !isNodeCanSleep(l)) continue;
    float x = float(l->_myInfo.get("params").get("position").asPoint().x);
    l->setScale(kSleepScale);
    // Saved lying: it lies down again under the quilt, as the drop laid it.
    if (auto* role = dynamic_cast<GenericRole*>(l)) role->lieAction();
    sleepEvnet(l, x < 160 ? 1 : 2);
  }
}

// Looks at the living children rather than at _places, so it also finds a sleeper that loading put
// in place 2, which the drop does not test.
bool S_bed::hasRole() const {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && l->_myType == "RoleNode") return true;
  return false;
}

bool S_bed::isNodeCanSleep(const LifeNode* node) { return dynamic_cast<const GenericRole*>(node) != nullptr; }

void S_bed::sleepEvnet(LifeNode* node, int place) {
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role) return;
  role->play_sleep();
  role->fields[kSleepIndex] = place;
  if (place >= 1 && place <= 2) _places[size_t(place - 1)] = 1;
}

// A node that holds no place reads as 0, so the range check leaves _places alone; props can pass
// through here too.
void S_bed::stopSleepEvent(LifeNode* node) {
  if (!node) return;
  int place = sleepIndexOf(node);
  if (place >= 1 && place <= 2) _places[size_t(place - 1)] = 0;
  node->fields.erase(kSleepIndex);
}

float S_bed::lieOffsetOf(const std::string& k) {
  if (k == "coconut" || k == "alien" || k == "pineapple") return 80;
  if (k == "rubo" || k == "soda" || k == "octopusLifeguard" || k == "apple" || k == "octopusSister" || k == "clam")
    return 50;
  if (k == "banana") return 65;
  return 0;
}

void S_bed::partNodeFall(LifeNode* node) {
  if (auto* role = dynamic_cast<GenericRole*>(node)) role->roleNodeFall();
}

bool S_bed::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  Drop d = dropOf(node, this);
  Point p = d.p;
  float factor = 1;
  int z = 0;
  if (isNodeCanSleep(node) && p.y >= 0 && !hasRole()) {
    factor = kSleepScale;
    // The sound comes before the answer, so a refused drop is heard too: one at x 400 plays it and
    // returns false.
    bool accepted = p.x > 0 && p.x < 320 && _places[0] == 0;
    soundEffect.playEffect("sfx26102046");
    if (!accepted) return false;
    auto* role = static_cast<GenericRole*>(node);
    // The drop point is replaced by one fixed spot, corrected by pose and kind. If lieAction()
    // gives 30, a banana ends at y 250 - 30 + 65 = 285.
    p = Point(185, 250);
    p.y -= role->lieAction();
    p.y += lieOffsetOf(role->_categoryName);
    sleepEvnet(node, 1);
    partNodeFall(node);
    z = kSleeperZ;
  } else if (isProp(node) && p.y >= 20) {
    if (p.y >= 172) {
      if (!(p.x > 0 && p.x < 282)) return false;
      Tool.limitNodePos(p, 10 + d.w / 2, 282 - d.w / 2, 155.f, 200.f);
      // Depth is taken from the clamped y, so lower props are drawn in front: y 160 gives 1840, y
      // 190 gives 1810.
      z = int(2000 - p.y);
    } else {
      Tool.limitNodePos(p, 20 + d.w / 2, 280 - d.w / 2, 95.f, 140.f);
      z = int(500 - p.y);
    }
  } else {
    return false;
  }
  placeBottom(node, this, p, factor, z);
  if (node->_categoryName == "child" && node->_name.asString() == "16")
    if (auto* role = dynamic_cast<GenericRole*>(node); role && role->_hairs.size() >= 2)
      if (auto* hair = role->_hairs[1].get()) hair->setVisible(false);
  return true;
}

void S_bed::roleTouchBegan(LifeNode* node) {
  stopSleepEvent(node);
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->setIgnoreDetect();
    role->recovery();
  }
}

void S_bed::nodeTouchBegan(LifeNode* node) { stopSleepEvent(node); }

Rect S_bed::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  r.size.height += 200;
  return r;
}

bool S_bed::canBeTouch(const Point& world) {
  auto* q = _quilt.get();
  return q && snode::opaqueAt(q, world);
}

void S_bed::onTouchBegan2(float x, float y, const Touches& t) {
  if (_isTouch) return;
  feedBack();
  _beganPos = Point(x, y);
  _isMove = false;
  passBegin(this, x, y, t);
}

void S_bed::onTouchMoved2(float x, float y, const Touches& t) {
  // Horizontal distance from the start of the touch, not from the last move: from x 100, 105 is
  // held back and 106 is passed on.
  if (std::fabs(x - _beganPos.x) > 5) {
    _isMove = true;
    passMove(this, x, y, t);
  }
}

void S_bed::onTouchEnded2(float x, float y, const Touches& t) { passEnd(this, x, y, t); }

void S_bed::feedBack() {
  auto* q = _quilt.get();
  if (!q) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26102052");
  // The bounce takes 0.2 seconds; _isTouch stays true until it ends, so onTouchBegan2() ignores
  // new touches meanwhile.
  q->runAction(act::sequence({act::scaleTo(0.1, 1.05f, 0.95f), act::scaleTo(0.1, _size, _size),
                              act::fn([this] { _isTouch = false; })}));
}

TOWN_PACKAGE_CLASS("christmashouse", S_bed::kModule, S_bed);

}  // namespace town::christmashouse
