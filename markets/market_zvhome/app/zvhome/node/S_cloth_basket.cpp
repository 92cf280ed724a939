#include "app/zvhome/node/S_cloth_basket.h"

#include <cmath>

#include "app/zvhome/node/WetRoomKit.h"
#include "host/package.h"
#include "host/tools/tool.h"

namespace town::zvhome {

void S_cloth_basket::ctor(const Value& params) {
  StaticNode::ctor(params);
  _imgName = kFront;
}

void S_cloth_basket::loadOther() {
  wet::picture(this, kBack, Point(77.3f, -5.7f), -999, Point(0.5f, 0));
}

void S_cloth_basket::initData() {
  for (LifeNode* c : wet::lifeChildren(this)) {
    if (c->_categoryName != "d_clothes") continue;
    c->_ignoreDetect = true;
    c->setLocalZOrder(-999 + int(std::lround(c->getPositionY())));
  }
}

bool S_cloth_basket::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  wet::Drop d = wet::dropOf(node, this);
  float width = getContentSize().width;
  bool inBand = d.p.x > 20 && d.p.x < width - 20;
  // A garment goes in only let go with its bottom above the basket's rim (70 up); lower, it
  // falls to the floor in front like anything else let go over the basket.
  if (node->_categoryName == "d_clothes" && d.p.y > kRim && inBand) {
    node->_ignoreDetect = true;
    Point p = d.p;
    Tool.limitNodePos(p, 22.9f + d.w / 2, 136.3f - d.w / 2, 39.8f, 79.8f);
    PlaceParams pp;
    pp.pos = p + wet::anchorShift(node);
    pp.z = -999 + int(std::lround(p.y));
    node->placeNode(this, pp);
    return true;
  }
  if (inBand) {
    placeFloorFor(node, -20);
    return true;
  }
  return false;
}

void S_cloth_basket::nodeTouchBegan(LifeNode* node) {
  if (node) node->_ignoreDetect = false;
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_cloth_basket", S_cloth_basket);

}  // namespace town::zvhome
