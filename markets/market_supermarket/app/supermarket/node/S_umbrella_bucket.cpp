/*
 * Takes in nodes of category d_umbrella, stands them at one of two fixed points and then squashes
 * once. A drop goes to placeNodeToBucket, whose finished turn calls shakeShelf; _shakeing keeps
 * squashes from overlapping.
 */
#include "app/supermarket/node/S_umbrella_bucket.h"

#include "host/s_nodes/s_node_util.h"

#include <algorithm>
#include <cmath>

namespace town::supermarket {

void S_umbrella_bucket::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_umbrella_bucket";
  if (_imgName.empty()) _imgName = "supermarket/static/umbrella_bucket/1.png";
}

void S_umbrella_bucket::loadOther() {
  snode::addPicture(this, "supermarket/static/umbrella_bucket/1_1.png",
                    Point(getContentSize().width / 2, 0), 100, Point(0.5f, 0));
}

// Both corners go through world space and are then sorted, so a mirrored bucket still gives a box
// of positive size.
Rect S_umbrella_bucket::getInteractiveBox() {
  Size cs = getContentSize();
  Point lo = convertToWorldSpace(Point(0, 0));
  Point hi = convertToWorldSpace(Point(cs.width, cs.height + kReachAboveRim));
  return Rect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y));
}

bool S_umbrella_bucket::placeNodeToBucket(LifeNode* node) {
  if (node->_categoryName != "d_umbrella") return false;
  Rect box = node->getInteractiveBox();
  // The foot is measured before the status changes, so the point is chosen from the umbrella as
  // released.
  Point foot = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  node->setNodeStatus(1);  // furled
  Point at = foot.y > 100 ? kUpper : kLower;
  PlaceParams pp;
  pp.pos = at;
  pp.z = 1;
  node->placeNode(this, pp);
  // A node gone after placement is not touched again, yet the drop counts as taken.
  if (isNodeGone(node)) return true;
  node->setLocalZOrder(1);
  Handle<S_umbrella_bucket> h = snode::handleOf(this);
  // It turns upright while the placement's hop takes it to the point (a second move would add
  // to the hop).
  node->runAction(act::sequence({act::rotateTo(0.2, 0), act::fn([h] {
                                   if (auto* b = h.get()) b->shakeShelf();
                                 })}));
  return true;
}

void S_umbrella_bucket::shakeShelf() {
  // An umbrella arriving within the 0.3 seconds of a running squash starts no second one.
  if (_shakeing) return;
  _shakeing = true;
  Handle<S_umbrella_bucket> h = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.15, 1, 0.95f), act::scaleTo(0.15, 1, 1), act::fn([h] {
                             if (auto* b = h.get()) b->_shakeing = false;
                           })}));
}

}  // namespace town::supermarket
