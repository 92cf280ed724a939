/*
 * Limits what a subtree paints, either to a rectangle set as a Cairo clip or to the pixels a
 * stencil node covers. For a stencil, visit draws it into an alpha mask, cuts each byte to 0 or
 * 255, and paints the clip's own subtree as a group through that mask. The stencil has no parent,
 * so the enter, exit and destructor callbacks are passed on to it by hand.
 */
#include "engine/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/render.h"

namespace town {

namespace {

// Largest mask side in pixels; a clip over a bigger area is cut to it.
constexpr double kMaxMaskSide = 8192;

struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// Overlap of two boxes, rounded outward to whole pixels: 10.2 to 20.5 gives x = 10, w = 11. Boxes
// that do not meet give a negative size, which empty() reports.
PixelBox intersect(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                   double bx2, double by2) {
  double x1 = std::max(ax1, bx1), y1 = std::max(ay1, by1);
  double x2 = std::min(ax2, bx2), y2 = std::min(ay2, by2);
  x2 = std::min(x2, x1 + kMaxMaskSide);
  y2 = std::min(y2, y1 + kMaxMaskSide);
  PixelBox b;
  b.x = int(std::floor(x1));
  b.y = int(std::floor(y1));
  b.w = int(std::ceil(x2)) - b.x;
  b.h = int(std::ceil(y2)) - b.y;
  return b;
}

}  // namespace

// ---- ClipRectNode ----

std::shared_ptr<ClipRectNode> ClipRectNode::create(const Rect& region) {
  auto n = std::make_shared<ClipRectNode>();
  n->region_ = region;
  return n;
}

void ClipRectNode::visit(RenderContext& ctx) {
  if (!isVisible()) return;
  if (!enabled_) {
    Node::visit(ctx);
    return;
  }
  if (region_.size.width <= 0 || region_.size.height <= 0) return;
  cairo_t* cr = ctx.cr();
  cairo_save(cr);
  // The context does not hold this node's own transform yet, so it is added here to place the
  // region.
  cairo_matrix_t m = toCairo(ctx.base() * ctx.world() * nodeToParentTransform());
  cairo_set_matrix(cr, &m);
  cairo_rectangle(cr, region_.origin.x, region_.origin.y, region_.size.width, region_.size.height);
  // Cairo transformed the path as it was added, so resetting the matrix leaves the rectangle where
  // it is.
  cairo_identity_matrix(cr);
  cairo_clip(cr);
  Node::visit(ctx);
  cairo_restore(cr);
}

// ---- ClipNode ----

std::shared_ptr<ClipNode> ClipNode::create(NodePtr stencil) {
  auto n = std::make_shared<ClipNode>();
  if (stencil) n->setStencil(std::move(stencil));
  return n;
}

ClipNode::~ClipNode() = default;

void ClipNode::dropStencil() {
  if (!stencil_) return;
  // This second pointer keeps the node alive through the callbacks, even if one of them replaces
  // stencil_.
  NodePtr old = stencil_;
  if (old->running_) {
    old->exitStartRecursive();
    old->exitRecursive();
  }
  old->markRemovedRecursive();
  old->destructRecursive();
}

void ClipNode::setStencil(NodePtr stencil) {
  // Setting the same stencil again must stop here, or dropStencil would destruct the node being
  // kept.
  if (stencil == stencil_) return;
  dropStencil();
  stencil_ = std::move(stencil);
  if (!stencil_) return;
  // A stencil lives beside the tree, never inside it.
  if (stencil_->getParent()) stencil_->removeFromParent(false);
  stencil_->removed_ = false;
  // A running clip has already had its own enter callbacks, so the new stencil gets both now;
  // otherwise it waits for onEnter.
  if (isRunning()) {
    stencil_->enterRecursive();
    stencil_->enterFinishRecursive();
  }
}

void ClipNode::onEnter() {
  Node::onEnter();
  if (stencil_ && !stencil_->running_) stencil_->enterRecursive();
}

void ClipNode::onEnterTransitionFinish() {
  Node::onEnterTransitionFinish();
  if (stencil_ && stencil_->running_) stencil_->enterFinishRecursive();
}

void ClipNode::onExitTransitionStart() {
  Node::onExitTransitionStart();
  if (stencil_ && stencil_->running_) stencil_->exitStartRecursive();
}

void ClipNode::onExit() {
  // The reverse of onEnter: the stencil leaves before the clip does.
  if (stencil_ && stencil_->running_) stencil_->exitRecursive();
  Node::onExit();
}

void ClipNode::onDestructor() {
  if (stencil_) {
    stencil_->markRemovedRecursive();
    stencil_->destructRecursive();
  }
  Node::onDestructor();
}

void ClipNode::visit(RenderContext& ctx) {
  if (!isVisible()) return;
  if (!stencil_ || !stencil_->isVisible()) {
    // Nothing masks: an inverted clip shows everything, a plain one nothing.
    if (inverted_) Node::visit(ctx);
    return;
  }
  cairo_t* cr = ctx.cr();
  Affine world = ctx.world() * nodeToParentTransform();
  Affine toDevice = ctx.base() * world;

  double cx1, cy1, cx2, cy2;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
  cairo_restore(cr);

  PixelBox box;
  Rect sb = stencil_->getCascadeBoundingBox();
  // Inverted, the pixels beyond the stencil's extent must show, so the mask has to span the whole
  // current clip.
  if (inverted_ || sb.size.width <= 0 || sb.size.height <= 0) {
    box = intersect(cx1, cy1, cx2, cy2, cx1, cy1, cx2, cy2);
  } else {
    Rect d = toDevice.applyRect(sb);
    box = intersect(cx1, cy1, cx2, cy2, d.getMinX() - 1, d.getMinY() - 1, d.getMaxX() + 1,
                    d.getMaxY() + 1);
  }
  if (box.empty()) return;

  // The stencil drawn alone into an alpha surface over the box, then cut at the threshold.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, box.w, box.h);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return;
  }
  {
    cairo_t* mc = cairo_create(mask);
    // Device pixel (box.x, box.y) becomes mask pixel (0, 0).
    Affine shift{1, 0, 0, 1, float(-box.x), float(-box.y)};
    RenderContext sctx(mc, shift * ctx.base());
    // Full opacity and white keep the clip's own fade and tint out of the mask.
    sctx.push(world, 1, Color3::white());
    stencil_->visit(sctx);
    cairo_destroy(mc);
  }
  cairo_surface_flush(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  int stride = cairo_image_surface_get_stride(mask);
  // A threshold of 0.5 gives 127, so alpha 128 is in and 127 is out; 1 or more gives 0, which any
  // non-zero alpha passes.
  int cut = threshold_ >= 1 ? 0 : int(std::floor(std::max(0.0f, threshold_) * 255));
  for (int y = 0; y < box.h; ++y) {
    unsigned char* row = data + y * stride;
    for (int x = 0; x < box.w; ++x) {
      bool in = row[x] > cut;
      row[x] = (in != inverted_) ? 255 : 0;
    }
  }
  cairo_surface_mark_dirty(mask);

  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_clip(cr);
  // The group gathers the subtree first, so the mask is applied once to the finished picture and
  // not to each drawing.
  cairo_push_group(cr);
  Node::visit(ctx);
  cairo_pop_group_to_source(cr);
  cairo_identity_matrix(cr);
  cairo_mask_surface(cr, mask, box.x, box.y);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

bool ClipNode::stencilCovers(const Point& world) const {
  if (!stencil_ || !stencil_->isVisible()) return false;
  cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* pc = cairo_create(probe);
  // Design units to one pixel whose centre is the world point.
  Affine base{1, 0, 0, -1, 0.5f - world.x, 0.5f + world.y};
  RenderContext pctx(pc, base);
  pctx.push(nodeToWorldTransform(), 1, Color3::white());
  stencil_->visit(pctx);
  cairo_destroy(pc);
  cairo_surface_flush(probe);
  int a = cairo_image_surface_get_data(probe)[0];
  cairo_surface_destroy(probe);
  // The same cut as in visit, so that both agree on which alpha counts.
  int cut = threshold_ >= 1 ? 0 : int(std::floor(std::max(0.0f, threshold_) * 255));
  return a > cut;
}

// Tests only the stencil's bounding box: its transparent parts count as hits, and the threshold
// and inversion play no part. With the hit test off every point is accepted.
bool ClipNode::touchHit(const Point& world) const {
  if (!touchHitTest()) return true;
  if (!stencil_) return Node::touchHit(world);
  Rect r = nodeToWorldTransform().applyRect(stencil_->getCascadeBoundingBox());
  return r.containsPoint(world);
}

}  // namespace town
