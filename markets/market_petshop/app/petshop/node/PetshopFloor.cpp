/*
 * Moves a resting point on the floor out from behind the fixtures that would hide it.
 * placeNodeToPetshopFloor corrects the requested position and then lets the host's default
 * placement do the fall, while the fixtures themselves decide where a hidden node goes.
 */
#include "app/petshop/node/PetshopFloor.h"

#include <algorithm>
#include <cmath>

#include "host/life_tool.h"
#include "host/node/life_node.h"

namespace town::petshop {

Rect stripBox(const Node* node) {
  Strip* strip = LifeTool.strip();
  Rect box = node->getBoundingBoxWorld();
  if (!strip) return box;
  Point lo = strip->convertToNodeSpace(Point(box.getMinX(), box.getMinY()));
  Point hi = strip->convertToNodeSpace(Point(box.getMaxX(), box.getMaxY()));
  // Minimum and absolute difference keep the size positive even if the conversion swaps the
  // corners.
  return Rect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y));
}

bool restsBehind(const Node* fixture, float y) { return floorDepth(y) < fixture->getLocalZOrder(); }

Point restClearOfShades(LifeNode* node, Point at) {
  Strip* strip = LifeTool.strip();
  if (!strip || !node || isNodeGone(node)) return at;
  Rect box = node->getBoundingBoxWorld();
  float scale = float(strip->getScale());
  if (scale <= 0) return at;
  // Shades measure in strip units: a box 120 wide in the world is 80 at a strip scale of 1.5.
  Size size(box.size.width / scale, box.size.height / scale);
  // A point clear of one fixture may lie behind another: a few passes settle it.
  for (int pass = 0; pass < 3; ++pass) {
    bool moved = false;
    for (auto& c : strip->getChildren()) {
      auto* shade = dynamic_cast<FloorShade*>(c.get());
      if (!shade || !c->isVisible() || isNodeGone(c.get())) continue;
      if (std::optional<Point> p = shade->restClearOf(node, at, size); p && *p != at) {
        at = *p;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return at;
}

std::optional<float> placeNodeToPetshopFloor(LifeNode* node, FloorParams& params, bool force) {
  // Must come before the host's call, and changes the caller's params too.
  if (node && !isNodeGone(node)) params.pos = restClearOfShades(node, params.pos);
  return LifeTool.defaultPlaceNodeToFloor(node, params, force);
}

}  // namespace town::petshop
