#include "app/supermarket/node/PlacingDesk.h"

#include <cmath>

#include "host/s_nodes/drop_box.h"

namespace town::supermarket {

Release releaseOf(LifeNode* node, const Node* holder) {
  Release r;
  Rect box = node->getInteractiveBox();
  r.pos = holder->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  r.w = box.size.width;
  r.h = box.size.height;
  return r;
}

Point topCentreOffset(const LifeNode* node, const Node* holder) {
  float scale = relativeScale(const_cast<Node*>(holder), node->_size);
  return snode::bottomOffset(node, holder, node->_size) - Point(0, node->getContentSize().height * scale);
}

void placeAtFoot(Node* holder, LifeNode* node, Point p) {
  PlaceParams pp;
  pp.pos = p + snode::bottomOffset(node, holder, node->_size);
  node->placeNode(holder, pp);
}

bool isPlainProp(const LifeNode* node) {
  return node && node->_myType == "DynamicNode" && !node->_canPlaceRole;
}

bool S_polygonDesk::onPolygon(Point p) const {
  return _plecePos.size() >= 3 && pointInPolygon(p, _plecePos, kBorderBand) >= 0;
}

std::optional<Point> S_polygonDesk::borderLanding(Point pos, float boxWidth) const {
  std::optional<Point> landing;
  size_t n = _plecePos.size();
  if (n < 3) return landing;
  for (size_t i = 0; i < n; ++i) {
    Point a = _plecePos[i], b = _plecePos[(i + 1) % n];
    if (std::fabs(b.x - a.x) < 1e-6f) continue;  // parallel to the vertical
    float t = (pos.x - a.x) / (b.x - a.x);
    Point hit(pos.x, a.y + t * (b.y - a.y));
    if (!onPolygon(hit)) continue;
    if (i == 0) hit.x += boxWidth / 2;
    else if (i == n - 2) hit.x -= boxWidth / 2;
    landing = hit;
  }
  return landing;
}

bool S_polygonDesk::polygonRule(LifeNode* node) {
  Release r = releaseOf(node, this);
  if (admits(node, r)) {
    if (onPolygon(r.pos)) {
      placeAtFoot(this, node, r.pos);
      return true;
    }
    if (std::optional<Point> p = borderLanding(r.pos, r.w)) {
      placeAtFoot(this, node, *p);
      return true;
    }
  }
  return refuse(node);
}

}  // namespace town::supermarket
