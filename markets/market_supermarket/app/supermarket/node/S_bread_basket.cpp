/*
 * Recognises a baguette by category and _tag together and stands it inside the basket, clear of
 * the sides.
 */
#include "app/supermarket/node/S_bread_basket.h"

#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::supermarket {

void S_bread_basket::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bread_basket";
  if (_imgName.empty()) _imgName = "supermarket/static/desk/3/3.png";
}

void S_bread_basket::loadOther() {
  snode::addPicture(this, "supermarket/static/desk/3/3_1.png", Point(43, 46), 1000);
}

bool S_bread_basket::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  bool baguette = (node->_categoryName == "d_packaging" && node->_tag == 83) ||
                  (node->_categoryName == "d_food" && node->_tag == 354);
  if (!baguette) return false;
  Release r = releaseOf(node, this);
  float cw = getContentSize().width;
  // The margin is half the prop's width plus 15, and the foot stays at 10 or higher with no upper
  // limit. A loaf 40 wide in a basket 200 wide gets x between 35 and 165.
  Tool.limitNodePos(r.pos, r.w / 2 + 15, cw - r.w / 2 - 15, 10.f, std::nullopt);
  placeAtFoot(this, node, r.pos);
  return true;
}

}  // namespace town::supermarket
