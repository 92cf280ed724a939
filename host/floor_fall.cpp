#include "host/floor_fall.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/director.h"
#include "host/bar/fixed_bars.h"
#include "host/layers/base_button_layer.h"
#include "host/life_tool.h"
#include "host/node/life_node.h"
#include "host/scene_base.h"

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

// Screen boxes of the shown buttons that stay on the screen while the strip scrolls.
std::vector<Rect> fixedButtonBoxes(Strip* strip) {
  std::vector<Rect> out;
  auto add = [&](Node* n) {
    if (n && !isNodeGone(n) && n->isVisibleCascade()) out.push_back(n->getBoundingBoxWorld());
  };
  if (auto* fixed = dynamic_cast<FixedNode*>(strip->_fixedNode.get()); fixed && !isNodeGone(fixed)) {
    add(fixed->_icon.get());
    if (StickerBar* s = fixed->_emojiBar.get()) add(s->_icon.get());
  }
  if (auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene()))
    if (BaseButtonLayer* b = sc->getButtonLayer()) {
      add(b->_backBtn.get());
      add(b->_refreshButton.get());
    }
  return out;
}

bool coversQuarter(const Rect& cover, const Rect& box) {
  float w = std::min(cover.getMaxX(), box.getMaxX()) - std::max(cover.getMinX(), box.getMinX());
  float h = std::min(cover.getMaxY(), box.getMaxY()) - std::max(cover.getMinY(), box.getMinY());
  return w > 0 && h > 0 && 4 * w * h >= box.size.width * box.size.height;
}

// The strip's own x that a world x shows while the strip stands at its left or its right end.
float stripXAtEnd(Strip* strip, float worldX, bool left) {
  float local = std::fabs(float(strip->getScale()));
  float now = strip->getPositionX();
  float end = left ? std::max(strip->minX, strip->maxX) : std::min(strip->minX, strip->maxX);
  return strip->convertToNodeSpace(Point(worldX, 0)).x + (now - end) / local;
}

// A button at the screen's left side covers the strip's left end, one at its right side the
// right end: their boxes there (strip space), each with whether it is on the left side.
std::vector<std::pair<Rect, bool>> buttonsAtEnds(Strip* strip) {
  std::vector<std::pair<Rect, bool>> buttons;
  if (std::fabs(float(strip->getScale())) <= 0) return buttons;
  for (const Rect& b : fixedButtonBoxes(strip)) {
    bool left = b.getMidX() < V.w_2;
    Point a = strip->convertToNodeSpace(b.origin), c = strip->convertToNodeSpace(Point(b.getMaxX(), b.getMaxY()));
    float x0 = stripXAtEnd(strip, b.getMinX(), left), x1 = stripXAtEnd(strip, b.getMaxX(), left);
    buttons.push_back({Rect(std::min(x0, x1), std::min(a.y, c.y), std::fabs(x1 - x0), std::fabs(c.y - a.y)), left});
  }
  return buttons;
}

}  // namespace

Point floorPointInView(LifeNode* node, Point at) {
  Strip* strip = LifeTool.strip();
  if (!strip || isNodeGone(node)) return at;
  Affine t = strip->nodeToWorldTransform();
  float scale = std::sqrt(t.a * t.a + t.b * t.b), local = std::fabs(float(strip->getScale()));
  if (scale <= 0 || local <= 0) return at;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width / scale, h = box.size.height / scale;
  // The strip x that a world x shows while the strip stands at its left or its right end.
  auto atEnd = [&](float worldX, bool left) { return stripXAtEnd(strip, worldX, left); };
  // Within the part of the strip that scrolls onto the screen.
  float lo = atEnd(0, true) + w / 2, hi = atEnd(V.w, false) - w / 2;
  if (lo <= hi && (at.x < lo || at.x > hi)) at = LifeTool.floorPointBelow(Point(std::clamp(at.x, lo, hi), at.y), node);
  std::vector<std::pair<Rect, bool>> buttons = buttonsAtEnds(strip);
  // The lowest bottom that leaves a finger's part of it on the screen: half of its height, or
  // 40 units of a taller one.
  float lowest = strip->convertToNodeSpace(Point(0, 0)).y + std::min(h / 2, 40.f) - h;
  // Where the floor at x reaches up to that: the floor point there.
  auto onScreen = [&](float x) -> std::optional<Point> {
    Point q = LifeTool.floorPointBelow(Point(x, lowest + 1), node);
    if (q.y >= lowest) return q;
    return std::nullopt;
  };
  // A step beside a button may meet the screen's bottom edge or another button.
  for (int pass = 0; pass < 3; ++pass) {
    bool moved = false;
    if (at.y < lowest) {
      // Up the floor at its x, else at the nearest x where the floor reaches up so far.
      std::optional<Point> up = onScreen(at.x);
      for (int k = 1; !up && k <= 60; ++k)
        for (float x : {at.x + 4.f * float(k), at.x - 4.f * float(k)})
          if (!up && x >= lo && x <= hi) up = onScreen(x);
      if (up) {
        at = *up;
        moved = true;
      }
    }
    for (const auto& [b, left] : buttons) {
      if (!coversQuarter(b, Rect(at.x - w / 2, at.y, w, h))) continue;
      float x = left ? b.getMaxX() + w / 2 + 2 : b.getMinX() - w / 2 - 2;
      Point next = LifeTool.floorPointBelow(Point(x, at.y), node);
      if (std::fabs(next.x - at.x) < 0.5f) continue;  // the floor ends there
      at = next;
      moved = true;
    }
    if (!moved) break;
  }
  return at;
}

Point pointBesideFixedButtons(LifeNode* node, const Node* space, Point at) {
  Strip* strip = LifeTool.strip();
  if (!strip || !space || isNodeGone(node)) return at;
  Affine t = strip->nodeToWorldTransform();
  float scale = std::sqrt(t.a * t.a + t.b * t.b);
  if (scale <= 0) return at;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width / scale, h = box.size.height / scale;
  Point p = strip->convertToNodeSpace(space->convertToWorldSpace(at));
  bool moved = false;
  for (const auto& [b, left] : buttonsAtEnds(strip)) {
    if (!coversQuarter(b, Rect(p.x - w / 2, p.y, w, h))) continue;
    p.x = left ? b.getMaxX() + w / 2 + 2 : b.getMinX() - w / 2 - 2;
    moved = true;
  }
  return moved ? space->convertToNodeSpace(strip->convertToWorldSpace(p)) : at;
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
