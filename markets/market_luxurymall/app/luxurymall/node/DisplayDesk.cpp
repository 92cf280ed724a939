/*
 * Decides where a released node lands on a desk, trying three outcomes in order: the exact point
 * inside a polygon, the nearest polygon point, then the floor. The drop point is the bottom centre
 * of the node's box, in the desk's own space. A false result means that the desk has refused the
 * node.
 */
#include "app/luxurymall/node/DisplayDesk.h"

namespace town::luxurymall {

void DisplayDesk::ctor(const Value& params) {
  StaticNode::ctor(params);
  const DisplayDeskValues& v = values();
  _categoryName = v.category;
  if (v.contentSize) _contentSize = *v.contentSize;
  _polyTbl = v.polygons;
}

void DisplayDesk::loadOther() {
  if (values().contentSize) setContentSize(*values().contentSize);
}

std::optional<size_t> DisplayDesk::getPutPoint(Point pos) const {
  for (size_t i = 0; i < _polyTbl.size(); ++i)
    if (pointInPolygon(pos, _polyTbl[i], 0.5f) >= 0) return i;
  return std::nullopt;
}

Rect DisplayDesk::getInteractiveBox() {
  Rect box = getBoundingBoxWorld();
  if (values().raisedBox && _position.y > 200) box.size.height = 500;
  return box;
}

bool DisplayDesk::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  const DisplayDeskValues& v = values();
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  float w = box.size.width;
  // The width limit is strict: with `maxWidth` 120, a prop 120 wide is refused and one 119 wide
  // passes.
  bool canTop = isProp(node) && !node->_canPlaceRole && (!v.maxWidth || w < *v.maxWidth);
  if (canTop && getPutPoint(p)) {
    putInto(node, this, p);
    return true;
  }
  Size cs = getContentSize();
  // Let go anywhere else over the desk's face, it goes onto the nearest point of its top.
  if (canTop && !_polyTbl.empty() && overFace(DropBox{p, w, box.size.height}, cs)) {
    Point best;
    float bestD = -1;
    for (const Polygon& poly : _polyTbl) {
      Point q = nearestInPolygon(poly, p);
      if (bestD < 0 || q.distance(p) < bestD) bestD = q.distance(p), best = q;
    }
    putInto(node, this, best);
    return true;
  }
  if (!v.floorFallback) return false;
  if (!(p.x > 0 && p.x < cs.width)) return false;
  // The flag turns true above two thirds of the desk's height: at height 300, a drop at y 210 sets
  // it and one at 190 does not.
  placeFloorFor(node, 0, p.y > cs.height / 1.5f);
  return true;
}

}  // namespace town::luxurymall
