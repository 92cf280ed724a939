/*
 * Works out where something dropped at a standing fixture comes to rest, and drops props and
 * characters there. A smaller y lies further forward, so a resting point is moved only when its y
 * is too large.
 */
#include "app/couture/node/FallInFront.h"

#include "host/life_tool.h"

namespace town::couture {

Point floorPointInFront(LifeNode* fixture, LifeNode* node) {
  Point at = LifeTool.getFloorPoint(node);
  if (Node* strip = LifeTool.strip()) {
    Rect box = fixture->getBoundingBoxWorld();
    // A foot at strip y 200 gives a limit of 188: a floor point at y 230 is looked up again from
    // 188, while one at y 150 stays as it is.
    float front = strip->convertToNodeSpace(Point(box.getMidX(), box.getMinY())).y - kFallInFront;
    if (at.y > front) at = LifeTool.floorPointBelow(Point(at.x, front), node);
  }
  return at;
}

bool fallInFront(LifeNode* fixture, LifeNode* node) {
  if (!fixture || !node || isNodeGone(node)) return false;
  if (node->_myType != "DynamicNode" && node->_myType != "RoleNode") return false;
  Rect box = node->getBoundingBoxWorld();
  Point p = fixture->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  // Only the sideways position is tested, so the height of the release does not matter.
  if (p.x < 0 || p.x > fixture->getContentSize().width) return false;
  node->placeFloor(floorPointInFront(fixture, node));
  return true;
}

}  // namespace town::couture
