/*
 * Measures a dropped item in a furniture's space and puts items into holders at a wanted visible
 * size. World boxes are converted corner by corner, and the bottom-centre offset then turns a
 * landing point into the item's own position. Placement goes through the item's placeNode, after
 * which the scale is corrected for the holder. The strip helpers do the same sizing for nodes that
 * hang anywhere.
 */
#include "host/s_nodes/drop_box.h"

#include <cmath>

#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"

namespace town::snode {

Size sizeIn(const Rect& world, const Node* space) {
  if (!space) return world.size;
  Point a = space->convertToNodeSpace(world.origin);
  Point b = space->convertToNodeSpace(Point(world.getMaxX(), world.getMaxY()));
  return Size(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

DropBox dropBox(LifeNode* item, const Node* space) {
  DropBox d;
  if (!item) return d;
  Rect box = item->getInteractiveBox();
  Point bottom(box.getMidX(), box.getMinY());
  d.p = space ? space->convertToNodeSpace(bottom) : bottom;
  Size s = sizeIn(box, space);
  d.w = s.width;
  d.h = s.height;
  return d;
}

Size cascadeSizeIn(LifeNode* item, const Node* space) {
  if (!item) return Size();
  return sizeIn(item->getCascadeBoundingBoxWorld(), space);
}

Point bottomOffset(const LifeNode* item, const Node* holder, float size) {
  if (!item) return Point();
  float scale = relativeScale(const_cast<Node*>(holder), size);
  const Size& cs = item->getContentSize();
  const Point& a = item->getAnchorPoint();
  // An anchor at the bottom centre gives no offset. A centred anchor on an item 80 high at scale
  // 0.5 gives y 0.5 * 80 * 0.5 = 20, lifting the position so that the bottom edge meets the point.
  return Point((a.x - 0.5f) * cs.width * scale, a.y * cs.height * scale);
}

LifeNode* placeInsideAt(LifeNode* item, Node* holder, Point position, const InsidePlace& how) {
  if (isNodeGone(item) || !holder) return item;
  PlaceParams pp;
  pp.pos = position;
  pp.z = how.z;
  pp.high = how.high;
  pp.behind = how.behind;
  pp.noSnd = how.noSnd;
  // The qualified call skips virtual dispatch, so an item class's override does not run.
  LifeNode* placed = how.own ? item->placeNode(holder, pp) : item->LifeNode::placeNode(holder, pp);
  // Placement may have removed the item or put it under another parent, so the scale is set only
  // if it really stands in this holder.
  if (!isNodeGone(item) && item->getParent() == holder)
    item->setScale(relativeScale(holder, how.factor * item->_size));
  return placed;
}

LifeNode* placeInside(LifeNode* item, Node* holder, Point p, const InsidePlace& how) {
  if (isNodeGone(item) || !holder) return item;
  return placeInsideAt(item, holder, p + bottomOffset(item, holder, how.factor * item->_size), how);
}

float worldScale(const Node* node) {
  if (!node) return 1;
  Affine t = node->nodeToWorldTransform();
  // The length of the transformed x axis, so rotation does not change it: a 0.6 and b 0.8 give 1.
  return std::sqrt(t.a * t.a + t.b * t.b);
}

void scaleOnStrip(LifeNode* node, float factor) {
  if (isNodeGone(node)) return;
  float strip = LifeTool.strip() ? worldScale(LifeTool.strip()) : stripScale();
  float parent = node->getParent() ? worldScale(node->getParent()) : 1;
  if (parent <= 0) parent = 1;
  // Dividing by the parent's world scale cancels it: factor 1, _size 0.8, strip 1.5 and parent 3
  // give 0.4, which shows as 1.2 in the world, the same as 0.8 on the strip.
  node->setScale(factor * node->_size * strip / parent);
}

void fallToFloorPoint(LifeNode* node, float disy) {
  if (isNodeGone(node)) return;
  scaleOnStrip(node, 1);
  Point p = LifeTool.getFloorPoint(node);
  p.y += disy;
  node->placeFloor(p);
}

}  // namespace town::snode
