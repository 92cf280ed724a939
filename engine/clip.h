// Clipping: children shown only inside a rectangle, or inside the opaque part of a stencil.
#pragma once

#include <memory>

#include "engine/node.h"

namespace town {

// Shows its children only within a rectangle of its own space.
class ClipRectNode : public Node {
 public:
  static std::shared_ptr<ClipRectNode> create(const Rect& region = Rect());
  std::string className() const override { return "ClipRectNode"; }
  void setClippingRegion(const Rect& r) { region_ = r; }
  const Rect& getClippingRegion() const { return region_; }
  // When off the children are drawn whole.
  void setClippingEnabled(bool on) { enabled_ = on; }
  bool isClippingEnabled() const { return enabled_; }
  void visit(RenderContext& ctx) override;

 private:
  Rect region_;
  bool enabled_ = true;
};

// Shows its children only where the stencil (any node subtree, placed in the clip's own space)
// is drawn with an alpha above the threshold; inverted, only where it is not. The stencil is
// no child: it is drawn only as the mask, but it runs (actions, schedules) while the clip does.
class ClipNode : public Node {
 public:
  static std::shared_ptr<ClipNode> create(NodePtr stencil = nullptr);
  std::string className() const override { return "ClipNode"; }
  ~ClipNode() override;

  // Swaps the stencil; the old one leaves play.
  void setStencil(NodePtr stencil);
  const NodePtr& getStencil() const { return stencil_; }
  // A pixel belongs to the mask when its alpha / 255 is above the threshold (0..1); a threshold
  // of 1 or more (no alpha test) takes every pixel the stencil draws.
  void setAlphaThreshold(float t) { threshold_ = t; }
  float getAlphaThreshold() const { return threshold_; }
  void setInverted(bool on) { inverted_ = on; }
  bool isInverted() const { return inverted_; }

  // Whether a world point lies in the stencil's mask (ignores the inverted flag).
  bool stencilCovers(const Point& world) const;

  void visit(RenderContext& ctx) override;
  // A touch hits the clip where its stencil's extent is.
  bool touchHit(const Point& world) const override;

  void onEnter() override;
  void onEnterTransitionFinish() override;
  void onExitTransitionStart() override;
  void onExit() override;
  void onDestructor() override;

 private:
  void dropStencil();
  NodePtr stencil_;
  float threshold_ = 1;
  bool inverted_ = false;
};
using ClipNodePtr = std::shared_ptr<ClipNode>;

}  // namespace town
