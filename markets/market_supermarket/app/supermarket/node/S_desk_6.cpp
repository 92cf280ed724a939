#include "app/supermarket/node/S_desk_6.h"

#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::supermarket {

void S_desk_6::ctor(const Value& params) {
  S_polygonDesk::ctor(params);
  _categoryName = "s_desk_6";
  if (_imgName.empty()) _imgName = "supermarket/static/desk/6.png";
  _plecePos = {{38.50f, 81.76f}, {54.83f, 173.72f}, {533.90f, 175.17f}, {521.36f, 80.73f}};
}

void S_desk_6::loadOther() {
  snode::addPicture(this, "supermarket/static/desk/6_1.png", Point(283.5f, 118), 1000);
  snode::addPicture(this, "supermarket/static/desk/6_2.png", Point(283.8f, 141), 0);
  snode::addPicture(this, "supermarket/static/desk/6_hot.png", Point(21.5f, 76), 1000);
}

bool S_desk_6::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Release r = releaseOf(node, this);
  // Only a release on the top counts: it is not pulled onto the border.
  if (isPlainProp(node) && r.w < 190 && onPolygon(r.pos)) {
    Tool.limitNodePos(r.pos, r.w, getContentSize().width - r.w);
    placeAtFoot(this, node, r.pos);
  } else if (node->_myType == "RoleNode") {
    node->placeFloor(Point(LifeTool.getFloorPoint(node).x, kRoleFloorY));
  } else {
    LifeTool.placeNodeSide(this, node);
  }
  return true;
}

}  // namespace town::supermarket
