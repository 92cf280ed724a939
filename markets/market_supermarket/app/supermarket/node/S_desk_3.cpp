/*
 * Shows the desk picture with a second one at depth -10, below children at zero, and sets
 * _ignoreDetect to stay out of drop detection.
 */
#include "app/supermarket/node/S_desk_3.h"

#include "host/s_nodes/s_node_util.h"

namespace town::supermarket {

void S_desk_3::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_3";
  if (_imgName.empty()) _imgName = "supermarket/static/desk/3/1.png";
  _ignoreDetect = true;
}

void S_desk_3::loadOther() {
  snode::addPicture(this, "supermarket/static/desk/3/1_1.png", Point(77.6f, 83), -10);
}

}  // namespace town::supermarket
