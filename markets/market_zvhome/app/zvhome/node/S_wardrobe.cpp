/*
 * Sorts what is released over the wardrobe: drops too low or too near the right edge are refused,
 * characters and oversized props go to the floor, and other props are set on the shelf by their
 * bottom centre. It also lends `_mask` as the cover for drawer 1.
 */
#include "app/zvhome/node/S_wardrobe.h"

#include "app/zvhome/node/UpperKit.h"
#include "host/package.h"
#include "host/tools/tool.h"

namespace town::zvhome {

void S_wardrobe::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_wardrobe";
  _imgName = "zvhome/2/static/wardrobe/master.png";
  _ignoreTouch = true;
}

void S_wardrobe::loadOther() {
  _mask = kit::addPic(this, "zvhome/2/static/wardrobe/mask.png", Point(117.9f, 65.2f), 999);
}

Node* S_wardrobe::drawerCover(int tag, int index) {
  (void)index;
  return tag == 1 ? _mask.get() : nullptr;
}

bool S_wardrobe::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  kit::Drop d = kit::interactiveDrop(node, this);
  float cw = getContentSize().width;
  if (!(d.p.y > 50 && d.p.x < cw - 10)) return false;
  if (!kit::isProp(node) || d.w > 300 || d.h > 350) {
    placeFloorFor(node, 0, true);
    return true;
  }
  Point target = d.p;
  Tool.limitNodePos(target, 20 + d.w / 2, cw - d.w / 2, 95, 110);
  // Lower props are drawn in front: heights 95 to 110 give depths 904 to 889, which stay under the
  // mask at 999.
  int z = int(999 - target.y);
  PlaceParams pp;
  pp.z = z;
  kit::placeBottom(node, this, target, pp);
  if (!isNodeGone(node)) node->setLocalZOrder(z);
  return true;
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_wardrobe", S_wardrobe);

}  // namespace town::zvhome
