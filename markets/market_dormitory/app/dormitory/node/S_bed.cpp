/*
 * Takes a released character into the single sleeping place or a prop into one of three bands
 * along the bed. `loadOther` must run before drops and before `initData`, since it fixes the bed's
 * side and with it the lying point and angle. `staticJudgeNode` then sends sleepers through
 * `sleepEvnet` and others through `otherDynamic`. `_isPlaceRole` says whether the place is taken,
 * and the character's own `_sleepTag` marks it as the sleeper. A touch on a tagged character runs
 * `stopSleepEvent`, which stands it up and frees the place.
 */
#include "app/dormitory/node/S_bed.h"

#include <algorithm>
#include <map>

#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::dormitory {

namespace {

// Where a lying character of each kind sits from the lying point (left-hand bed).
const std::map<std::string, Point>& kindOffsets() {
  static const std::map<std::string, Point> table = {
      {"adult", {0, 0}},        {"child", {-30, 5}},         {"zv", {-30, 0}},
      {"zvFather", {20, 10}},   {"zvMother", {20, 10}},      {"peasecod", {30, 0}},
      {"baby", {90, -25}},      {"apple", {-20, 10}},        {"octopusLifeguard", {-20, 10}},
      {"clam", {-20, 10}},      {"octopusSister", {-20, 10}}, {"alien", {-60, 10}},
      {"star", {-20, 10}},      {"banana", {-60, 10}},       {"pineapple", {-40, 10}},
      {"bread", {-40, 10}},     {"banger", {-20, 10}},       {"shark", {-20, 10}},
      {"icecream", {-20, 10}},  {"capsule", {-40, 10}},      {"tree", {-20, 10}},
      {"officer", {10, 10}},    {"sheriff", {-20, 10}},      {"alpaca", {-20, 10}},
      {"deersister", {20, 10}}, {"gym_bear", {10, 10}},      {"rubo", {-40, 10}},
  };
  return table;
}
// Used for a character kind missing from the table above.
const Point kOtherKind(75, 40);

bool hasSleepTag(LifeNode* node) {
  // The tag's presence is what counts, not its value; a node that is no `GenericRole` never has
  // one.
  auto* role = dynamic_cast<GenericRole*>(node);
  return role && role->_sleepTag.has_value();
}

}  // namespace

void S_bed::ctor(const Value& params) {
  S_bed_lateral::ctor(params);
  _categoryName = "s_bed";
  _imgName = params.get("imgName").asString("dormitory/static/blanket/1.png");
  _pillow = params.get("pillow").asString("dormitory/dynamic/pillow/1.png");
  _canPlaceRole = true;
  _isPlaceRole = kFree;
  _sleepMouthPos = Point(700, 290);
  _hasSleepMouthPos = true;
  // The id must be set before the registration below, which files the bed under it.
  _tblIndex = params.get("tblIndex").asInt(301);
  if (auto* layer = LifeTool.layer()) layer->ownerRoleStaticNode(this);
}

void S_bed::loadOther() {
  // A bed at exactly 3000 still counts as left-hand.
  _rightHand = _position.x > kRightSideX;
  if (_rightHand) {
    snode::addPicture(this, "dormitory/background/handrail/2.png", Point(120, -25), 9999, Point(0, 0));
    snode::addPicture(this, _pillow, Point(400, 0), -1, Point(0, 0));
    // Lying point, angle and pillow change sides together; the offsets of `kindOffsets` are
    // mirrored to match in `getRoleOffset`.
    _sleepPos = Point(320, 45);
    _sleepAngle = 90;
  } else {
    snode::addPicture(this, "dormitory/background/handrail/1.png", Point(-15, -25), 9999, Point(0, 0));
    snode::addPicture(this, _pillow, Point(0, 0), -1, Point(0, 0));
    _sleepPos = Point(150, 45);
    _sleepAngle = -90;
  }
}

Point S_bed::getRoleOffset(LifeNode* node) {
  if (!node || node->_myType != "RoleNode") return Point();
  auto it = kindOffsets().find(node->_categoryName);
  Point p = it == kindOffsets().end() ? kOtherKind : it->second;
  // Only x is mirrored. A child has (-30, 5): on a left-hand bed it lies at (150 - 30, 45 + 5) =
  // (120, 50), on a right-hand one at (320 + 30, 50) = (350, 50).
  return _rightHand ? Point(-p.x, p.y) : p;
}

void S_bed::setSleepMouthPosByIndex(int index) {
  // Adds to the present x, so it is meant for a base value: 130 becomes 617, the x `sleepEvnet`
  // uses for index 2. A second call would shift it again.
  if (index == 2) _sleepMouthPos.x += 487;
}

void S_bed::partNodeFall(LifeNode* node) {
  if (auto* role = dynamic_cast<GenericRole*>(node)) role->roleNodeFall();
}

void S_bed::sleepEvnet(LifeNode* node, int index, bool init) {
  if (!node || !isNodeCanSleep(node)) return;
  if (init) {
    // The mouth point is set for the length of the `initSleepEvnet` call and then put back to the
    // first place's x.
    _sleepMouthPos.x = index == 2 ? 617 : 130;
    initSleepEvnet(node);
    _sleepMouthPos.x = 130;
  }
  auto* role = dynamic_cast<GenericRole*>(node);
  if (role) role->play_sleep();
  changeStatus(kTaken);
  // Without this tag `stopSleepEvent` would ignore the character and the bed would stay taken.
  if (role) role->_sleepTag = index;
}

void S_bed::stopSleepEvent(LifeNode* node) {
  // Leaves untagged nodes alone, so picking a prop off the bed does not free a place someone
  // sleeps in.
  if (!node || !hasSleepTag(node)) return;
  const Size& cs = node->getContentSize();
  // Shifts the node as it turns from lying to upright: content 200 high and 80 wide moves 100 left
  // and 20 down. Scale goes back from the lying half to the node's full size.
  node->setPosition(node->getPosition() + Point(-cs.height / 2, -cs.width / 4));
  node->setRotation(0);
  node->setScale(relativeScale(this, node->_size));
  changeStatus(kFree);
}

bool S_bed::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point p = snode::dropPoint(node, this, false);
  if (isNodeCanSleep(node)) {
    // Needs a free place and an x strictly between 20 and 480. A sleeper refused here returns at
    // once and is never tried as a prop.
    if (_isPlaceRole != kFree || p.x <= 20 || p.x >= 480) return false;
    Point target = getRoleOffset(node) + _sleepPos;
    node->setRotation(_sleepAngle);
    // Marks the bed taken before the character is placed on it.
    sleepEvnet(node, 1);
    partNodeFall(node);
    snode::InsidePlace how;
    how.factor = kLyingScale;
    how.high = 0;
    how.z = -1;
    // The lying point is the character's own position: no anchor correction.
    snode::placeInsideAt(node, this, target, how);
    // Turned again after placing, so the character ends up lying whatever the placing did to its
    // rotation; skipped if it went away meanwhile.
    if (!isNodeGone(node)) node->setRotation(_sleepAngle);
    return true;
  }
  const std::string& kind = node->_categoryName;
  if (kind == "d_plant_pot2" || kind == "d_plant_pot3") return false;
  Rect box = node->getBoundingBoxWorld();
  DynamicPlace place = otherDynamic(node, p, box, PlaceParams(), this);
  // An empty parent is how `otherDynamic` says no.
  if (!place.parent) return false;
  // `otherDynamic` works with the prop's bottom centre; the offset turns that into the position
  // its own anchor needs.
  place.params.pos = place.pos + snode::anchorOffset(node, Point(0.5f, 0));
  node->placeNode(place.parent, place.params);
  return true;
}

S_bed_lateral::DynamicPlace S_bed::otherDynamic(LifeNode* node, Point pos, Rect nodeRect,
                                                PlaceParams params, Node* parent) {
  (void)node;
  DynamicPlace out;
  out.params = params;
  out.params.high = 5;
  out.pos = pos;
  // The box is a world box compared with bed units, as the bands were laid out.
  float w = nodeRect.size.width;
  float x = pos.x;
  // Too near the left end: returned without a parent, which the caller reads as a refusal.
  if (x <= 30) return out;
  // A prop tucked in behind the blanket at either end lies no lower than its upper part
  // (kTuckShown of its height) showing over the blanket's edge, where a finger takes it again.
  float tuck = std::max(0.f, getContentSize().height - kTuckShown * nodeRect.size.height);
  if (x < 70) {
    // The bounds cross (70 + w/2 above 70 - w/2): the clamp's midpoint puts the centre on 70.
    Tool.limitNodePos(out.pos, 70 + w / 2, 70 - w / 2, tuck, std::max(40.f, tuck));
    out.params.z = -1;
  } else if (x <= 400) {
    // The middle band keeps the caller's z. A prop 60 wide has its centre held between x 60 and
    // 370, its bottom between y 0 and 90.
    Tool.limitNodePos(out.pos, w / 2 + 30, 400 - w / 2, 0, 90);
  } else {
    Tool.limitNodePos(out.pos, w / 2 + 30, getContentSize().width - w / 2, tuck, std::max(40.f, tuck));
    out.params.z = -5;
  }
  out.parent = parent;
  return out;
}

void S_bed::roleTouchBegan(LifeNode* node) {
  if (!node) return;
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->setIgnoreDetect();
    role->recovery();
  }
  // Standing up and freeing the bed depend on the sleep tag still being set at this point, after
  // `recovery`.
  stopSleepEvent(node);
}

void S_bed::nodeTouchBegan(LifeNode* node) { stopSleepEvent(node); }

bool S_bed::canBeTouch(const Point& world) {
  // The bed declines a touch that falls on a visible character's box, which leaves the touch to
  // the character.
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && !isNodeGone(l) && l->_myType == "RoleNode" && l->isVisible() &&
        l->getCascadeBoundingBoxWorld().containsPoint(world))
      return false;
  }
  return true;
}

void S_bed::initData() {
  // Walks a copy, so a change to the child list during the loop cannot upset the iteration.
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (!l || isNodeGone(l) || l->_myType != "RoleNode") continue;
    // The same half size, angle and depth as a drop gives, without `sleepEvnet`; position is left
    // alone.
    l->setScale(relativeScale(this, kLyingScale * l->_size));
    l->setRotation(_sleepAngle);
    l->setLocalZOrder(-1);
    // Tagged like a dropped sleeper, so the first touch can free the bed.
    if (auto* role = dynamic_cast<GenericRole*>(l)) role->_sleepTag = 1;
    changeStatus(kTaken);
  }
}

TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_bed", S_bed);

}  // namespace town::dormitory
