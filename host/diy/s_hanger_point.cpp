/*
 * Takes a released lamp only when it passes the name test, no other node hangs here and its drop
 * point lies in the reach box; only then is it placed.
 */
#include "host/diy/s_hanger_point.h"

#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"

namespace town {

void S_hangerPoint::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _categoryName = "s_hangerPoint";
  _hold.props = true;
  _hold.roles = false;
}

void S_hangerPoint::loadDisplay() { setContentSize(Size(40, 40)); }

bool S_hangerPoint::isHangingLamp(const LifeNode* node) {
  // Searching from position 0 matches a prefix only: "d_tablelamp2" passes, "my_d_tablelamp" does
  // not.
  return node && node->_myType == "DynamicNode" && node->_categoryName.rfind("d_tablelamp", 0) == 0;
}

LifeNode* S_hangerPoint::lamp() const {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !isNodeGone(l) && l->_myType == "DynamicNode") return l;
  return nullptr;
}

bool S_hangerPoint::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node) || !isHangingLamp(node)) return false;
  LifeNode* held = lamp();
  // A lamp already hanging here may be released again and settles back.
  if (held && held != node) return false;
  Point p = snode::dropPoint(node, this, true);
  if (p.x < kReachLeft || p.x > kReachRight || p.y < kReachBottom || p.y > kReachTop) return false;
  PlaceParams pp;
  pp.pos = kLampPoint;
  pp.z = 100;
  pp.high = 0;
  node->placeNode(this, pp);
  return true;
}

}  // namespace town
