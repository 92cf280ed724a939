/*
 * Judges a dropped node against _rule, first as a prop for the counter, then as the one seller
 * behind it. A derived class must fill _rule, since the default widths of 0 let nothing in.
 */
#include "app/snackstreet/node/SellerStall.h"

#include "host/tools/tools.h"

namespace town::snackstreet {

void SellerStall::ctor(const Value& params) {
  StaticNode::ctor(params);
  _ignoreTouch = true;
  _canPlaceRole = true;
}

Point SellerStall::sellerPlace(const std::string& kind) const {
  // The baby is tested first so that its own height wins over the other two.
  float y = kind == "baby" ? _rule.sellerYBaby : isFitter(kind) ? _rule.sellerYSmall : _rule.sellerYOther;
  return {_rule.sellerX, y};
}

bool SellerStall::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  const SellerStallRule& r = _rule;
  Drop d = dropOf(node, this, r.fullBox);
  float right = r.maxXFromRight ? getContentSize().width - r.maxX : r.maxX;
  if (isProp(node) && d.w < r.maxW && (r.maxH <= 0 || d.h < r.maxH) && d.p.x > r.minX && d.p.x < right &&
      d.p.y > r.minY && d.p.y < r.maxY) {
    Point p = d.p;
    // With clamps 290 and 480, a prop 60 wide dropped at x 300 moves to 320, so its whole width
    // stays on the counter.
    Tool.limitNodePos(p, d.w / 2 + r.clampLeft, r.clampRight - d.w / 2, r.yLo, r.yHi);
    placeBottom(node, this, p);
    return true;
  }
  if (isRole(node) && !isExistenceRole() && d.p.y > r.roleMinY && d.p.x > r.roleMinX && d.p.x < r.roleMaxX) {
    placeBottom(node, this, sellerPlace(node->_categoryName), 5, r.sellerZ);
    return true;
  }
  return false;
}

}  // namespace town::snackstreet
