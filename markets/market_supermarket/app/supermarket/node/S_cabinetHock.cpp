/*
 * Hangs props on a row of hooks and records each pairing twice: as a handle in the Hook and as an
 * index in the prop's own fields. The private record method writes both, nodeTouchBegan clears
 * them when the prop is picked up, and initData rebuilds them from the children. The constructor
 * fills _placePosTable, which the other steps index into.
 */
#include "app/supermarket/node/S_cabinetHock.h"

#include "app/supermarket/node/PlacingDesk.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/drop_box.h"

namespace town::supermarket {

std::vector<Point> S_cabinetHock::hookPoints(int variant) {
  switch (variant) {
    case 2: return {{4, 9}, {20, 9}, {34, 9}, {48, 9}};
    case 3: return {{12, 15}, {33, 15}};
    default: return {{10.97f, 25.71f}, {22.87f, 18.28f}, {35.60f, 9.32f}};
  }
}

void S_cabinetHock::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_couple";
  if (_imgName.empty()) _imgName = "supermarket/static/fruitareacabinet/12/hock.png";
  _tag = params.get("tag").asInt(1);
  _judgeArea = {"DynamicNode"};
  for (const Point& p : hookPoints(_tag)) _placePosTable.push_back(Hook{p, {}});
}

std::optional<size_t> S_cabinetHock::hookIndexOf(LifeNode* node) {
  auto it = node->fields.find(kIndexField);
  if (it == node->fields.end()) return std::nullopt;
  // The cast matches the exact type, so an index stored as an int instead of a size_t reads as no
  // index.
  if (auto* i = std::any_cast<size_t>(&it->second)) return *i;
  return std::nullopt;
}

void S_cabinetHock::record(size_t index, LifeNode* node) {
  _placePosTable[index]._node = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(node->self()));
  node->fields[kIndexField] = index;
}

void S_cabinetHock::initData() {
  // Loops over a copy, so a change to the child list cannot invalidate the iteration.
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (!l || isNodeGone(l) || l->_categoryName.empty()) continue;
    Rect b = l->getBoundingBoxWorld();
    // The child's top centre is matched, as props hang by it. Recording at once marks the hook as
    // taken, so a second child near the same hook gets another one.
    if (auto i = findMinDistance(convertToNodeSpace(Point(b.getMidX(), b.getMaxY())))) record(*i, l);
  }
}

std::optional<size_t> S_cabinetHock::findMinDistance(Point pos) const {
  float best = 999;
  std::optional<size_t> found;
  for (size_t i = 0; i < _placePosTable.size(); ++i) {
    const Hook& h = _placePosTable[i];
    // A hook counts as taken only while its prop exists and is still a child of this row, so a
    // prop that left some other way does not block it.
    if (LifeNode* held = h._node.get(); held && !isNodeGone(held) && held->getParent() == this) continue;
    float d = pos.distance(h.point);
    if (d < best) {
      best = d;
      found = i;
    }
  }
  if (found && best < kReach) return found;
  return std::nullopt;
}

bool S_cabinetHock::canHang(LifeNode* node) {
  if (node->_myType != "DynamicNode") return false;
  if (node->_categoryName == "d_hangings" || node->_categoryName == "d_bathball") return true;
  auto* prop = dynamic_cast<GenericProp*>(node);
  return prop && (prop->_canHang || prop->_hangPos);
}

bool S_cabinetHock::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  std::optional<size_t> hook;
  if (canHang(node)) hook = findMinDistance(releaseOf(node, this).pos);
  if (!hook) {
    if (auto* prop = dynamic_cast<GenericProp*>(node); prop && prop->offers("dropStatus")) prop->dropStatus();
    return false;
  }
  // Top centre on the hook.
  Point top = topCentreOffset(node, this);
  PlaceParams pp;
  pp.pos = _placePosTable[*hook].point + top;
  // Depth rises with the index (10, 11, 12 and so on), so props on later hooks draw over their
  // neighbours.
  pp.z = 10 + int(*hook);
  node->placeNode(this, pp);
  if (!isNodeGone(node)) record(*hook, node);
  return true;
}

void S_cabinetHock::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  if (auto i = hookIndexOf(node)) {
    // The hook is freed only if it still holds this very prop; an outdated index could point at a
    // hook that another prop has since taken.
    if (*i < _placePosTable.size() && _placePosTable[*i]._node.get() == node) _placePosTable[*i]._node.reset();
    node->fields.erase(kIndexField);
  }
  node->setRotation(0);
}

}  // namespace town::supermarket
