/*
 * Gives S_polygonDesk the outline of the counter top and a size limit.
 */
#include "app/supermarket/node/S_desk_4.h"

namespace town::supermarket {

void S_desk_4::ctor(const Value& params) {
  S_polygonDesk::ctor(params);
  _categoryName = "s_desk_4";
  _plecePos = {{6.18f, 0.00f}, {39.63f, 46.73f}, {284.60f, 51.69f}, {380.17f, 33.64f}, {253.36f, 0.00f}};
}

void S_desk_4::onRender() {
  S_polygonDesk::onRender();
  setContentSize(Size(400, 60));
}

// Both limits are exclusive: 139 by 89 passes, a width of 140 does not.
bool S_desk_4::admits(LifeNode* node, const Release& r) const {
  return isPlainProp(node) && r.w < 140 && r.h < 90;
}

}  // namespace town::supermarket
