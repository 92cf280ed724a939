/*
 * Sets up the wall camera's touch mask so that it covers both its own box and the camera's
 * pictures.
 */
#include "app/luxurymall/node/S_camera.h"

#include <algorithm>
#include <cmath>

namespace town::luxurymall {

void S_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_normal";
  _ignoreDetect = true;
}

void S_camera::ctor(const Value& params) {
  WallCamera::ctor(params);
  _ignoreTouch = true;
}

void S_camera::initData() {
  // The host's setup runs first, because the mask is read right after it.
  WallCamera::initData();
  LifeNode* mask = _mask.get();
  Node* parent = getParent();
  if (!mask || isNodeGone(mask) || !parent) return;
  // The camera's pictures, turned into the parent's space, joined to the mask's own box.
  Rect shown = shownPictureBox(this);
  Point a = parent->convertToNodeSpace(Point(shown.getMinX(), shown.getMinY()));
  Point b = parent->convertToNodeSpace(Point(shown.getMaxX(), shown.getMaxY()));
  // Conversion can swap the corners, so the smaller coordinate and the absolute difference are
  // used: x values 50 and 10 give a left edge of 10 and a width of 40.
  Rect area = mask->getBoundingBox().unionWith(
      Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)));
  // With the anchor at the corner, the position is the area's origin.
  mask->setAnchorPoint(Point(0, 0));
  mask->setPosition(area.origin);
  mask->setContentSize(area.size);
  mask->updateNodeData();
}

}  // namespace town::luxurymall
