/*
 * Gives S_polygonDesk the shelf's outline and its own admission rule, and adds the rim picture at
 * a high depth.
 */
#include "app/supermarket/node/S_desk_4_1.h"

#include "host/s_nodes/s_node_util.h"

namespace town::supermarket {

void S_desk_4_1::ctor(const Value& params) {
  S_polygonDesk::ctor(params);
  _categoryName = "s_desk_4_1";
  if (_imgName.empty()) _imgName = "supermarket/static/desk/3/4.png";
  _plecePos = {{14.32f, 24.16f}, {33.82f, 47.41f}, {283.62f, 61.40f}, {298.88f, 34.23f}};
}

void S_desk_4_1::loadOther() {
  snode::addPicture(this, "supermarket/static/desk/3/4_1.png", Point(168, 37), 1000);
}

// The release point must lie above the shelf's bottom edge; height is not limited here.
bool S_desk_4_1::admits(LifeNode* node, const Release& r) const {
  return isPlainProp(node) && r.pos.y > 0 && r.w < 140;
}

}  // namespace town::supermarket
