#include "host/floor_fall.h"

#include "host/life_tool.h"
#include "host/node/life_node.h"

namespace town {

namespace {

// The node that stands on the strip and holds `n` (or `n` itself).
Node* onStrip(Node* n, const Node* strip) {
  while (n && n->getParent() && n->getParent() != strip) n = n->getParent();
  return n && n->getParent() == strip ? n : nullptr;
}

bool holds(const Node* outer, const Node* inner) {
  for (const Node* p = inner; p; p = p->getParent())
    if (p == outer) return true;
  return false;
}

}  // namespace

Point floorPointClearOfFixtures(LifeNode* node, Point at) {
  Strip* strip = LifeTool.strip();
  if (!strip || isNodeGone(node)) return at;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width, h = box.size.height;
  // A few fixtures may stand one in front of the other.
  for (int pass = 0; pass < 4; ++pass) {
    Point world = strip->convertToWorldSpace(at);
    Rect landed(world.x - w / 2, world.y, w, h);
    Point middle = landed.center();
    int depth = floorDepth(at.y);
    Node* hider = nullptr;
    for (LifeNode* f : LifeTool.getNodesByRect(landed, {"StaticNode"})) {
      if (isNodeGone(f) || holds(node, f) || f->_ignoreTouch || !f->hasTapHandlers() || !f->isVisibleCascade())
        continue;
      Node* top = onStrip(f, strip);
      if (!top || top->getLocalZOrder() <= depth || !f->getTouchBox().containsPoint(middle)) continue;
      if (!hider || top->getBoundingBoxWorld().getMinY() < hider->getBoundingBoxWorld().getMinY()) hider = top;
    }
    if (!hider) return at;
    float foot = strip->convertToNodeSpace(Point(0, hider->getBoundingBoxWorld().getMinY())).y;
    Point next = LifeTool.floorPointBelow(Point(at.x, foot - kFallInFront), node);
    if (next.y >= at.y) return at;
    at = next;
  }
  return at;
}

}  // namespace town
