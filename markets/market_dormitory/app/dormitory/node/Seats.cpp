/*
 * Decides how three holders take released nodes: a seat for one character, a sofa, and a rail with
 * numbered hooks. Each `staticJudgeNode` turns the drop into local units, checks room and kind,
 * and hands the node over with `placeNode`. Occupancy is kept apart from the child list, as
 * `_status`, `_canPlaceRole` or `_hooked`, so `initData` rebuilds it from the children present and
 * the touch handlers release it. Characters go through `sitAction` on sitting down and `recovery`
 * on being picked up.
 */
#include "app/dormitory/node/Seats.h"

#include <algorithm>

#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::dormitory {

namespace {

// Children that are gone or removed may still be in the list, so they are left out of the count.
int lifeChildCount(const Node* n) {
  int k = 0;
  for (auto& c : n->getChildren())
    if (auto* l = asLife(c.get()); l && !isNodeGone(l) && !l->isRemoved()) ++k;
  return k;
}

// The returned value is how far the caller must lower the character; a node that is no
// `GenericRole` gives 0.
float sit(LifeNode* node) {
  auto* r = dynamic_cast<GenericRole*>(node);
  return r ? r->sitAction() : 0;
}

void recover(LifeNode* node) {
  if (auto* r = dynamic_cast<GenericRole*>(node)) r->recovery();
}

}  // namespace

// ---------------- Lounge seat ----------------

void S_seat::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_seat";
  _tag = params.get("tag").asInt(1);
  _status = 0;
  _canPlaceRole = true;
  // The seat has no picture, so `loadOther` gives it a size by hand for the width tests.
  _imgName.clear();
}

void S_seat::loadOther() { setContentSize(_tag == 2 ? Size(60, 130) : Size(150, 60)); }

void S_seat::initData() {
  // A character already on the seat marks it taken; props do not.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && l->_myType == "RoleNode") _status = 1;
}

bool S_seat::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  float w = getContentSize().width;
  // The bottom centre must be within the width and the seat free, which holds for props too:
  // nothing joins a seated character. A node named "strange" skips this gate but must still fit
  // one of the branches below.
  bool gate = (p.x > 0 && p.x < w && _status == 0) || node->_name.asString() == "strange";
  if (!gate) return false;
  PlaceParams pp;
  // The count includes props, so a character may join one thing on the seat but not two.
  if (node->_myType == "RoleNode" && node->_status == 1 && lifeChildCount(this) <= 1) {
    float d = sit(node);
    // The sit depth is taken off the seat point: a depth of 20 puts the character 20 lower.
    pp.pos = seatPoint() - Point(0, d) + snode::anchorOffset(node, Point(0.5f, 0));
    _status = 1;
  } else if (node->_myType == "DynamicNode" && p.y > -15 && !node->_canPlaceRole) {
    // A world box against the seat's units, as the seat was measured.
    float half = box.size.width / 2;
    // A prop 40 wide and 30 high, on an interactive box 150 wide, has its centre held to x 20 to
    // 130 and its bottom to y 0 to 30. One let go as low as y -14 is lifted to 0.
    Tool.limitNodePos(p, half, getInteractiveBox().size.width - half, 0, box.size.height);
    pp.pos = p + snode::anchorOffset(node, Point(0.5f, 0));
  } else {
    return false;
  }
  node->placeNode(this, pp);
  return true;
}

void S_seat::roleTouchBegan(LifeNode* node) {
  if (!node || node->_myType != "RoleNode") return;
  // Only a character frees the seat; taking a prop off leaves `_status` alone.
  _status = 0;
  recover(node);
}

// ---------------- Sofa ----------------

void S_sofa::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_sofa";
  _imgName = params.get("imgName").asString("dormitory/static/sofa/1.png");
  _isFlipX = params.get("isFlipX").truthy();
  _canPlaceRole = true;
}

void S_sofa::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_myType != "RoleNode") continue;
    // False while someone sits, and set true again by `roleTouchBegan`.
    _canPlaceRole = false;
    sit(l);
  }
}

Point S_sofa::getPoint(LifeNode* node, Point& pos) const {
  if (node && node->_myType == "RoleNode") return _isFlipX ? Point(80, 85) : Point(115, 75);
  // Props gather in the middle of the sofa: one let go at (40, 20) goes to (100, 50). The caller's
  // `pos` is changed as well.
  Tool.limitNodePos(pos, 100, 130, 50, 80);
  return pos;
}

bool S_sofa::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect b = node->getBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  Size cs = getContentSize();
  bool role = node->_myType == "RoleNode";
  // The bottom centre must be over the sofa and under 140, with a third of the node's height still
  // below the sofa's top. Props 240 wide or more are refused, characters are not.
  bool inside = p.x > 0 && p.x < cs.width && p.y > 0 && p.y < 140 &&
                p.y + b.size.height / 3 < cs.height && (role || b.size.width < 240);
  if (!inside) return false;
  if (LifeTool.getRoleChildNum(this) == 0 && p.y > 10) {
    Point target = getPoint(node, p);
    if (role) {
      // `sit` both starts the pose and gives the depth, so it must be called once per placing.
      target.y -= sit(node);
      _canPlaceRole = false;
    }
    PlaceParams pp;
    pp.pos = target + snode::anchorOffset(node, Point(0.5f, 0));
    pp.high = 5;
    pp.size = node->_size;
    node->placeNode(this, pp);
    return true;
  }
  // Taken, or released at the sofa's foot: it falls just in front of the sofa.
  placeFloorFor(node, -27);
  // True means the drop was dealt with, not that the node is on the sofa.
  return true;
}

void S_sofa::roleTouchBegan(LifeNode* node) {
  if (!node || node->_myType != "RoleNode") return;
  recover(node);
  _canPlaceRole = true;
}

// ---------------- Hook rail ----------------

void S_couple::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_couple";
  _tag = params.get("tag").asInt(1);
  _imgName = "dormitory/static/couple/" + std::to_string(_tag) + ".png";
  _judgeArea = {"DynamicNode"};
  switch (_tag) {
    case 2: _placePosTable = {{4, 9}, {20, 9}, {34, 9}, {48, 9}}; break;
    case 3: _placePosTable = {{12, 15}, {33, 15}}; break;
    default: _placePosTable = {{10, 15}, {25, 15}, {40, 15}}; break;
  }
  // One slot for each hook point, at the same index; an empty handle is a free hook.
  _hooked.assign(_placePosTable.size(), Handle<LifeNode>());
}

int S_couple::hookIndexOf(const LifeNode* node) {
  if (!node) return 0;
  // Hook numbers count from 1, so 0 can mean none. The pointer form of `any_cast` gives null for a
  // value of another type where the plain form would throw.
  auto it = node->fields.find(kIndexField);
  if (it == node->fields.end()) return 0;
  const int* v = std::any_cast<int>(&it->second);
  return v ? *v : 0;
}

int S_couple::findMinDistance(Point pos) const {
  int best = 0;
  float bestDist = 0;
  for (size_t i = 0; i < _placePosTable.size(); ++i) {
    float d = pos.distance(_placePosTable[i]);
    // `best == 0` lets the first hook in before `bestDist` means anything; a tie keeps the lower
    // number. On the three-hook rail (22, 15) is 12, 3 and 18 away, so hook 2 wins if 3 is within
    // `kReach`.
    if (best == 0 || d < bestDist) {
      best = int(i) + 1;
      bestDist = d;
    }
  }
  return best && bestDist < kReach ? best : 0;
}

void S_couple::initData() {
  _hooked.assign(_placePosTable.size(), Handle<LifeNode>());
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_categoryName.empty()) continue;
    Rect box = l->getBoundingBoxWorld();
    // Measured from the top centre, the point a prop hangs by.
    int i = findMinDistance(convertToNodeSpace(Point(box.getMidX(), box.getMaxY())));
    if (i == 0) continue;  // out of reach of every hook: hangs where it is, on no hook
    _hooked[size_t(i - 1)] = snode::handleOf(l);
    l->fields[kIndexField] = i;
  }
}

bool S_couple::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  bool hangs = node->_myType == "DynamicNode" &&
               (node->_categoryName == "d_hangings" || node->_categoryName == "d_bathball");
  int i = 0;
  if (hangs) i = findMinDistance(snode::dropPoint(node, this, false));
  LifeNode* there = i ? _hooked[size_t(i - 1)].get() : nullptr;
  // A hook is also free when its prop is gone or has moved to another parent, so a stale slot does
  // not block it.
  if (i && (!there || isNodeGone(there) || there->getParent() != this)) {
    PlaceParams pp;
    pp.pos = _placePosTable[size_t(i - 1)] + snode::anchorOffset(node, Point(0.5f, 1));
    // Lower hook numbers lie in front: hook 1 gets z 9, hook 3 gets z 7.
    pp.z = 10 - i;
    node->placeNode(this, pp);
    _hooked[size_t(i - 1)] = snode::handleOf(node);
    // Stored on the prop so that `nodeTouchBegan` can find the slot to clear.
    node->fields[kIndexField] = i;
    return true;
  }
  // Reached for other kinds, for drops out of reach and for taken hooks; a prop that offers
  // `dropStatus` is told before the rail declines it.
  if (auto* prop = dynamic_cast<GenericProp*>(node); prop && prop->offers("dropStatus"))
    prop->dropStatus();
  return false;
}

void S_couple::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  int i = hookIndexOf(node);
  // The range check passes over 0 (on no hook) and a number above this rail's count, such as 4 on
  // a rail of two.
  if (i >= 1 && size_t(i) <= _hooked.size()) _hooked[size_t(i - 1)].reset();
  node->setRotation(0);
}

TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_seat", S_seat);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_sofa", S_sofa);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_couple", S_couple);

}  // namespace town::dormitory
