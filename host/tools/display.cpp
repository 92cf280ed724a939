/*
 * Makes ready-configured nodes for callers (containers, masks, clip regions, fill bars, tiled
 * pictures, curves) and drops cached textures. The makers keep no state and return a node that is
 * not yet attached, so the caller has to add it to a parent. The curve functions can instead
 * redraw into a node the caller already owns. The simpler overloads funnel into one full form, so
 * a change there reaches both.
 */
#include "host/tools/display.h"

#include <algorithm>

#include "engine/texture.h"
#include "host/services/log.h"

namespace town {

NodePtr UiFacade::loadNode(std::optional<Size> size) const {
  auto n = Node::create();
  if (size) n->setContentSize(*size);
  return n;
}

std::shared_ptr<LayerColor> UiFacade::loadNodeMask(const NodeMaskParams& params) const {
  Color3 c = params.color;
  // The colour is made fully opaque and the transparency is applied afterwards through the node's
  // opacity, so later fades work from that one value.
  auto mask = LayerColor::create(Color4B(c.r, c.g, c.b, 255), params.contentSize);
  mask->setAnchorPoint(Point(0.5f, 0.5f));
  mask->opacity(params.opacity);
  return mask;
}

std::shared_ptr<ClipRectNode> UiFacade::loadClippingRegion(const Rect& rect) const {
  return ClipRectNode::create(rect);
}

FillBarPtr UiFacade::loadProgressBar(const std::string& picture, FillBar::Type type, Point midpoint,
                                     Point rate) const {
  auto bar = FillBar::create(picture, type);
  bar->setMidpoint(midpoint);
  bar->setBarChangeRate(rate);
  return bar;
}

FillBarPtr UiFacade::loadProgressBar(const std::string& picture, int type, Point midpoint,
                                     Point rate) const {
  // An unknown number is logged but still yields a usable bar: type 7 is reported and then built
  // as Bar. Passing the enum below selects the other overload, so this does not call itself.
  if (type != 0 && type != 1)
    release_print("[TOOL] loadProgressBar: unknown type", type, "- bar used");
  return loadProgressBar(picture, type == 0 ? FillBar::Type::Radial : FillBar::Type::Bar, midpoint,
                         rate);
}

SpritePtr UiFacade::loadSpriteTile(const std::string& picture, const Rect& rect) const {
  auto s = loadSpriteTile(picture, rect.size);
  s->setPosition(rect.origin);
  return s;
}

SpritePtr UiFacade::loadSpriteTile(const std::string& picture, const Size& size) const {
  auto s = Sprite::create(picture);
  s->setAnchorPoint(Point(0, 0));
  s->setTiled(size);
  return s;
}

namespace {
// Reuses the caller's drawing node when it is still alive, wiping the old curve first so that
// redraws do not pile up. A null or gone node gives a new one, so callers must use the returned
// pointer rather than the one they passed in.
std::shared_ptr<DrawNode> targetDrawNode(DrawNode* node) {
  if (node && !isNodeGone(node)) {
    node->clear();
    return std::static_pointer_cast<DrawNode>(node->self());
  }
  return DrawNode::create();
}
}  // namespace

std::shared_ptr<DrawNode> UiFacade::drawCubicBezierLineBySegment(const BezierLineParams& p) const {
  auto dn = targetDrawNode(p.node);
  int segments = std::max(1, p.segments);
  dn->drawPolyline(cubicBezierPolyline(p.start, p.control1, p.control2, p.end, segments), p.width,
                   p.color);
  return dn;
}

std::shared_ptr<DrawNode> UiFacade::drawBezierLineBySegment(const BezierLineParams& p) const {
  auto dn = targetDrawNode(p.node);
  // Zero or negative counts become one straight piece, which also keeps the division by `segments`
  // below valid.
  int segments = std::max(1, p.segments);
  std::vector<Point> pts;
  pts.reserve(size_t(segments) + 1);
  // The loop includes both ends, so 20 segments give 21 points, at 0, 0.05 and so on up to exactly
  // 1, and the line reaches `end`.
  for (int i = 0; i <= segments; ++i)
    pts.push_back(bezierPoint(p.start, p.control1, p.end, float(i) / segments));
  dn->drawPolyline(pts, p.width, p.color);
  return dn;
}

void ResourceFacade::unloadTexture(const std::string& path) const {
  TextureCache::instance().unload(path);
}

void ResourceFacade::removeSpriteFrameByImageName(const std::string& path) const {
  auto& tc = TextureCache::instance();
  tc.removeFrame(path);
  tc.unload(path);
}

}  // namespace town
