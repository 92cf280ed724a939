/*
 * Builds a rack from a back picture and two front strips, then snaps released books onto one of
 * two boards. A book released outside the rack's width, or below its bottom, goes to the floor.
 */
#include "app/supermarket/node/S_shelf.h"

#include "app/supermarket/node/PlacingDesk.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::supermarket {

void S_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_shelf";
  if (_imgName.empty()) _imgName = "supermarket/static/shelf/1.png";
}

void S_shelf::loadOther() {
  float x = getContentSize().width / 2 - 5;
  for (float y : {69.f, 12.f})
    snode::addPicture(this, "supermarket/static/shelf/1_1.png", Point(x, y), 0, Point(0.5f, 0));
}

bool S_shelf::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType == "RoleNode") return false;
  Release r = releaseOf(node, this);
  float cw = getContentSize().width;
  if (node->_categoryName == "d_book" && r.pos.x > 0 && r.pos.x < cw && r.pos.y > 0) {
    // A release at y 83 goes to kUpperY; y 82 is not above kSplitY and goes to kLowerY.
    if (r.pos.y > kSplitY) {
      // Half of r.w is kept off each end: with r.w 20 the limits are 28 and 146.
      Tool.limitNodePos(r.pos, 18 + r.w / 2, 156 - r.w / 2);
      r.pos.y = kUpperY;
    } else {
      Tool.limitNodePos(r.pos, 15 + r.w / 2, 160 - r.w / 2);
      r.pos.y = kLowerY;
    }
    PlaceParams pp;
    pp.pos = r.pos;
    pp.z = 1;
    pp.high = 10;
    node->placeNode(this, pp);
    return true;
  }
  placeFloorFor(node, 0, false);
  return true;
}

}  // namespace town::supermarket
