/*
 * Takes small props into a box between its back and a front picture drawn over them. Props inside
 * carry _ignoreDetect, set on loading and on each accepted drop, and nodeTouchBegan clears it when
 * one is touched.
 */
#include "app/zvhome/node/S_toy_box.h"

#include "app/zvhome/node/UpperKit.h"
#include "host/package.h"
#include "host/tools/tool.h"

namespace town::zvhome {

void S_toy_box::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_toy_box";
  _imgPath = params.get("imgPath").asString("home/static/box/");
  _imgName = _imgPath + "1.png";
  _ignoreTouch = true;
}

void S_toy_box::loadOther() {
  Point at = _tag == 2 ? Point(18.5f, 3.5f) : Point(0, 0);
  kit::addPic(this, _imgPath + "1_1.png", at, 500, Point(0, 0));
}

void S_toy_box::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); kit::isProp(l)) l->_ignoreDetect = true;
}

bool S_toy_box::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  kit::Drop d = kit::boundsDrop(node, this);
  float cw = getContentSize().width;
  // Both sides are measured against the box's width: in a box 200 wide, other props may be up to
  // 150 by 150.
  bool fits = node->_categoryName == "d_toy" || (d.w <= cw - 50 && d.h <= cw - 50);
  if (!kit::isProp(node) || d.p.y <= 0 || !fits) {
    kit::showScaled(node, 1);
    return false;
  }
  Point target = d.p;
  // With a box 200 wide and a prop 60 wide, x is held to 50..155, or to 75..155 for tag 2.
  Tool.limitNodePos(target, d.w / 2 + (_tag == 2 ? 45 : 20), cw - d.w / 2 - 15, 10, 50);
  kit::placeBottom(node, this, target, PlaceParams());
  // Placing may leave the node gone, so that is checked before the flag is written.
  if (!isNodeGone(node)) node->_ignoreDetect = true;
  return true;
}

void S_toy_box::nodeTouchBegan(LifeNode* node) {
  if (node) node->_ignoreDetect = false;
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_toy_box", S_toy_box);

}  // namespace town::zvhome
