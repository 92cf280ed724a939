#include "app/supermarket/node/S_packe_hook.h"

#include "app/supermarket/node/PlacingDesk.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"

namespace town::supermarket {

void S_packe_hook::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_packe_hook";
  if (_imgName.empty()) _imgName = "supermarket/static/cabinetbase/22/hook.png";
}

void S_packe_hook::loadOther() {
  snode::addPicture(this, "supermarket/static/cabinetbase/22/hook_1.png", Point(0, 0), 1500, Point(0, 0));
}

bool S_packe_hook::acceptsTag(int tag) {
  return tag == 39 || tag == 55 || tag == 54 || tag == 20 || tag == 70;
}

bool S_packe_hook::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  size_t children = getChildren().size();  // the front bar included
  if (children > 2) return false;
  if (node->_myType != "DynamicNode" || node->_categoryName != "d_packaging" || !acceptsTag(node->_tag))
    return false;
  // A pack takes the place left free: behind while no pack hangs there (the one lifted from it
  // goes back to it), else in front.
  bool front = false;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && l != node && !isNodeGone(l) && l->_categoryName == "d_packaging" &&
                                   l->getLocalZOrder() < 0)
      front = true;
  Point at = front ? Point(0, 20) : kBehind;
  Point top = topCentreOffset(node, this);
  PlaceParams pp;
  pp.pos = at + top;
  pp.z = front ? 500 : -1;
  node->placeNode(this, pp);
  return true;
}

}  // namespace town::supermarket
