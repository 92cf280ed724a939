#include "host/floor_fall.h"

#include <algorithm>
#include <optional>

#include "engine/director.h"

#include "host/bar/fixed_bars.h"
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

bool coversQuarter(const Rect& cover, const Rect& box) {
  float w = std::min(cover.getMaxX(), box.getMaxX()) - std::max(cover.getMinX(), box.getMinX());
  float h = std::min(cover.getMaxY(), box.getMaxY()) - std::max(cover.getMinY(), box.getMinY());
  return w > 0 && h > 0 && 4 * w * h >= box.size.width * box.size.height;
}

// Strip space of the box a screen-fixed button covers while the strip stands at the end it is
// nearest to (its left end for a button on the screen's left half): the only place where a
// finger cannot scroll what lies under it out from under the button.
std::optional<Rect> buttonAtStripEnd(Strip* strip, Sprite* icon) {
  if (!icon || !icon->isVisibleCascade() || strip->getScale() <= 0) return std::nullopt;
  Rect screen = icon->getBoundingBoxWorld();
  Point a = strip->convertToNodeSpace(screen.origin);
  Point b = strip->convertToNodeSpace(Point(screen.getMaxX(), screen.getMaxY()));
  bool left = screen.getMidX() < V.w / 2;
  float end = left ? std::max(strip->minX, strip->maxX) : std::min(strip->minX, strip->maxX);
  float shift = (strip->getPositionX() - end) / float(strip->getScale());
  return Rect(a.x + shift, a.y, b.x - a.x, b.y - a.y);
}

}  // namespace

Point floorPointClearOfBarButtons(LifeNode* node, Point at) {
  Strip* strip = LifeTool.strip();
  if (!strip || isNodeGone(node) || strip->getScale() <= 0) return at;
  auto* fixed = dynamic_cast<FixedNode*>(strip->getChildByName("fixedNode"));
  if (!fixed) return at;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width / float(strip->getScale()), h = box.size.height / float(strip->getScale());
  StickerBar* stickers = fixed->_emojiBar.get();
  for (Sprite* icon : {fixed->_icon.get(), stickers ? stickers->_icon.get() : nullptr}) {
    std::optional<Rect> cover = buttonAtStripEnd(strip, icon);
    if (!cover || !coversQuarter(*cover, Rect(at.x - w / 2, at.y, w, h))) continue;
    bool leftEnd = icon->getBoundingBoxWorld().getMidX() < V.w / 2;
    float x = leftEnd ? cover->getMaxX() + w / 2 + 2 : cover->getMinX() - w / 2 - 2;
    at = LifeTool.floorPointBelow(Point(x, at.y), node);
  }
  return at;
}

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
