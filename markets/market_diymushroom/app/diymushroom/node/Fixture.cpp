/*
 * Measures a dropped item in a fixture's space and places an item by its bottom centre; a null
 * argument gives an all-zero Drop or a null result.
 */
#include "app/diymushroom/node/Fixture.h"

#include "host/tools/tools.h"

namespace town::diymushroom {

Drop dropOn(LifeNode* item, const Node* fixture) {
  Drop d;
  if (!item || !fixture) return d;
  Rect box = item->getBoundingBoxWorld();
  d.w = box.size.width;
  d.h = box.size.height;
  d.p = fixture->convertToNodeSpace(Point(box.getMinX() + d.w / 2, box.getMinY()));
  return d;
}

LifeNode* putOn(LifeNode* item, Node* fixture, Point p) {
  if (!item || !fixture) return nullptr;
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(item, Point(0.5f, 0));
  return item->placeNode(fixture, pp);
}

}  // namespace town::diymushroom
