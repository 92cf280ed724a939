/*
 * Answers questions about nodes in world coordinates (hits, overlaps, boxes, visibility) and moves
 * nodes back inside a screen area. The queries accept a gone node and answer as a miss or an empty
 * box. The drag limits all end in limitRectMove, which measures the world box and writes a
 * position in the parent's space.
 */
#include "host/tools/query.h"

#include <algorithm>
#include <cctype>

#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "host/services/globals.h"

namespace town {

bool TouchFacade::isTouchAlpha(const Node* node, const Point& world) const {
  // True means the touch missed, so a gone node counts as transparent here while isTouchInside
  // answers false for it.
  if (isNodeGone(node)) return true;
  if (auto* s = dynamic_cast<const Sprite*>(node)) {
    if (s->getTexture()) return s->alphaAtWorld(world) == 0;
  }
  if (auto* c = dynamic_cast<const RenderCanvas*>(node)) return c->alphaAtWorld(world) == 0;
  return !node->hitTest(world);
}

bool TouchFacade::isTouchInside(const Node* node, const Point& world) const {
  if (isNodeGone(node)) return false;
  return node->getBoundingBoxWorld().containsPoint(world);
}

bool NodeFacade::detectCollision(const Node* a, const Node* b) const {
  if (isNodeGone(a) || isNodeGone(b)) return false;
  return a->getBoundingBoxWorld().intersectsRect(b->getBoundingBoxWorld());
}

Rect NodeFacade::getBoundingBox(const Node* node, BoxOptions options) const {
  if (isNodeGone(node)) return Rect();
  Rect r = options.isCascade ? node->getCascadeBoundingBoxWorld() : node->getBoundingBoxWorld();
  if (options.factor == 1) return r;
  // A 100 x 40 box at (0, 0) with factor 1.5 becomes 150 x 60 at (-25, -10), its centre staying at
  // (50, 20).
  Size s = r.size * options.factor;
  Point c = r.center();
  return Rect(c.x - s.width / 2, c.y - s.height / 2, s.width, s.height);
}

bool NodeFacade::isPointInNode(const Node* node, const Point& world) const {
  return TH.isTouchInside(node, world);
}

bool NodeFacade::isVisibleCascade(const Node* node) const {
  if (isNodeGone(node)) return false;
  return node->isVisibleCascade();
}

std::string StringFacade::capitalize(const std::string& s) const {
  if (s.empty()) return s;
  std::string out = s;
  // The cast is needed because toupper is undefined for negative char values.
  out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

float getButtonX_Right() { return V.w - 60 - float(globals.X_OFFSET()); }

bool ismac() { return globals.flag("HOST_IS_MAC"); }

void adFitMove(Node* node) {
  if (isNodeGone(node)) return;
  float banner = float(globals.number("HOST_AD_BANNER_HEIGHT", 0));
  if (banner < 0) banner = 0;
  // The allowed area starts above the banner: a 100 unit banner on a 750 high screen leaves y from
  // 100 to 750. The max keeps the height from going negative.
  qx::si::Tool::limitRectMove({node, Rect(0, banner, V.w, std::max(0.0f, V.h - banner))});
}

namespace qx::si {

bool Tool::limitRectMove(const LimitRectMoveParams& params) {
  Node* node = params.node;
  if (isNodeGone(node)) return false;
  Rect area = params.rect ? *params.rect : Rect(0, 0, V.w, V.h);
  Rect box = node->getBoundingBoxWorld();
  // Gives the smallest shift along one axis. In 0 to 100, a box from 90 to 120 shifts by -20; one
  // from -50 to 100 is too wide, so its centre 25 moves by 25 to 50.
  auto shift = [](float lo, float hi, float boxLo, float boxHi) -> float {
    if (boxHi - boxLo > hi - lo) return (lo + hi) / 2 - (boxLo + boxHi) / 2;
    if (boxLo < lo) return lo - boxLo;
    if (boxHi > hi) return hi - boxHi;
    return 0;
  };
  float dx = shift(area.getMinX(), area.getMaxX(), box.getMinX(), box.getMaxX());
  float dy = shift(area.getMinY(), area.getMaxY(), box.getMinY(), box.getMaxY());
  if (dx == 0 && dy == 0) return false;
  // The box's shift is applied to the node's own world point, so the anchor does not matter. The
  // result is then converted because setPosition takes parent coordinates; without a parent the
  // world point is used directly.
  Point world = node->worldpoint() + Point(dx, dy);
  Node* parent = node->getParent();
  node->setPosition(parent ? parent->convertToNodeSpace(world) : world);
  return true;
}

}  // namespace qx::si

}  // namespace town
