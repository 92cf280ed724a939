/*
 * Takes d_packaging props until three are held, choosing each one's place from the number already
 * there.
 */
#include "app/supermarket/node/S_desk_2_candy_floss.h"

namespace town::supermarket {

void S_desk_2_candy_floss::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_2_candy_floss";
}

void S_desk_2_candy_floss::onRender() {
  StaticNode::onRender();
  // Set after the base render, so that this fixed size is the one that stands.
  setContentSize(Size(70, 60));
}

// Counts live children afresh on each call, so there is no stored total to keep in step.
int S_desk_2_candy_floss::getpackagingChild() const {
  int n = 0;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !isNodeGone(l) && l->_categoryName == "d_packaging") ++n;
  return n;
}

Point S_desk_2_candy_floss::holdingPoint(int held) {
  // The back one first, the front one last.
  static const Point points[kMaxPackets] = {{50, 25}, {40, 15}, {30, 5}};
  // Counts out of range are clamped: -1 gives the back point, 5 the front one.
  return points[held < 0 ? 0 : held >= kMaxPackets ? kMaxPackets - 1 : held];
}

bool S_desk_2_candy_floss::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  int held = getpackagingChild();
  if (held >= kMaxPackets) return false;
  if (node->_myType != "DynamicNode" || node->_categoryName != "d_packaging") return false;
  placeAtFoot(this, node, holdingPoint(held));
  return true;
}

}  // namespace town::supermarket
