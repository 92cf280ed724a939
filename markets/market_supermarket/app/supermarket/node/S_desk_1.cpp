#include "app/supermarket/node/S_desk_1.h"

#include "host/life_tool.h"

namespace town::supermarket {

void S_desk_1::ctor(const Value& params) {
  S_polygonDesk::ctor(params);
  _categoryName = "s_desk_1";
  if (_imgName.empty()) _imgName = "supermarket/static/desk/1.png";
  _plecePos = {{33.16f, 71.40f}, {90.28f, 139.19f}, {118.55f, 114.93f}, {81.75f, 72.64f}};
}

bool S_desk_1::admits(LifeNode* node, const Release& r) const {
  return isPlainProp(node) && r.w < 40 && r.pos.y > 60;
}

bool S_desk_1::refuse(LifeNode* node) {
  LifeTool.placeNodeSide(this, node);
  return true;
}

}  // namespace town::supermarket
