/*
 * Shared steps for a node that is released, touched or lifted. A holder measures the drop in its
 * own space with dropOf, then sets the node in by its bottom centre with placeBottom. The touch
 * helpers pass a finger on to the running layer and do nothing while there is none.
 */
#include "app/christmashouse/node/ChristmasNode.h"

#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/drop_box.h"

namespace town::christmashouse {

Drop dropOf(LifeNode* node, const Node* holder, bool interactive) {
  Drop d;
  if (!node) return d;
  Rect box = interactive ? node->getInteractiveBox() : node->getBoundingBoxWorld();
  d.p = holder->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  d.w = box.size.width;
  return d;
}

void placeBottom(LifeNode* node, Node* holder, Point p, float factor, std::optional<int> z) {
  snode::InsidePlace how;
  how.factor = factor;
  how.z = z;
  snode::placeInside(node, holder, p, how);
}

void passBegin(LifeNode* from, float x, float y, const Touches& t) {
  if (auto* l = LifeTool.layer()) l->touchSuperRootNodeBegin(x, y, t, from);
}
void passMove(LifeNode* from, float x, float y, const Touches& t) {
  if (auto* l = LifeTool.layer()) l->touchSuperRootNodeMove(x, y, t, from);
}
void passEnd(LifeNode* from, float x, float y, const Touches& t) {
  if (auto* l = LifeTool.layer()) l->touchSuperRootNodeEnd(x, y, t, from);
}

bool standUp(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  // A character already at status 1 is left untouched, so its legs keep the pose they have.
  if (!role || role->_status == 1) return false;
  role->_status = 1;
  for (int i : {5, 6}) {
    // Looked up with find, so a character without part 5 or 6 gains no empty entry in _parts.
    auto it = role->_parts.find(i);
    if (it == role->_parts.end()) continue;
    if (auto* leg = it->second.get()) {
      leg->setRotation(0);
      leg->setPosition(leg->_position);
    }
  }
  return true;
}

void saveStatus(LifeNode* node, int status) {
  if (node && node->_myInfo.isTable()) node->_myInfo["params"]["status"] = status;
}

}  // namespace town::christmashouse
