/*
 * Sorts a drop by three rules in turn: the table's own cover, a small plain prop, then everything
 * else.
 */
#include "app/supermarket/node/S_desk_5.h"

#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/tools/tool.h"

namespace town::supermarket {

void S_desk_5::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_5";
  if (_imgName.empty()) _imgName = "supermarket/static/desk/5.png";
}

bool S_desk_5::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  auto* prop = dynamic_cast<GenericProp*>(node);
  // Both category and _matchName must fit; another cover falls through to the rules below.
  if (prop && node->_categoryName == "d_cover" && prop->_matchName == "s_desk_5") {
    PlaceParams pp;
    pp.pos = coverPoint();
    node->placeNode(this, pp);
    return true;
  }
  Release r = releaseOf(node, this);
  // Small props let go anywhere over the table go into the band on its top.
  if (isPlainProp(node) && r.pos.y >= 0 && r.w < 60 && r.h < 40) {
    float cw = getContentSize().width;
    // A sample let go at height 20 is raised to 110, one at 200 lowered to 130.
    Tool.limitNodePos(r.pos, r.w / 2 + 15, cw - r.w / 2 - 15, 110.f, 130.f);
    placeAtFoot(this, node, r.pos);
    return true;
  }
  // Raises a low prop before it is set aside: 150 becomes 200, while 250 stays.
  if (node->getPositionY() < kFloorY) node->setPositionY(kFloorY);
  LifeTool.placeNodeSide(this, node);
  return true;
}

}  // namespace town::supermarket
