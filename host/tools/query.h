// Point, hit-test, node-box and text helpers (`PT`, `TH`, `ND`, `S`), the small global
// functions the markets call, and the `qx` point and screen-limit helpers.
#pragma once

#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "host/value.h"

namespace town {

struct PointFacade {
  float distance(const Point& p, const Point& q) const { return p.distance(q); }
  // Degrees of the vector p1 -> p2 from the x axis, counter-clockwise.
  float quadAngle(const Point& p1, const Point& p2) const { return town::quadAngle(p1, p2); }
};
inline constexpr PointFacade PT{};

struct TouchFacade {
  // True when the world point falls on a transparent pixel of the node's picture (alpha 0),
  // outside the picture, or on a node that is gone. Nodes without a picture count as opaque
  // inside their box.
  bool isTouchAlpha(const Node* node, const Point& world) const;
  bool isTouchAlpha(const Node* node, float x, float y) const {
    return isTouchAlpha(node, Point(x, y));
  }
  // True when the world point lies in the node's world box.
  bool isTouchInside(const Node* node, const Point& world) const;
  bool isTouchInside(const Node* node, float x, float y) const {
    return isTouchInside(node, Point(x, y));
  }
};
inline constexpr TouchFacade TH{};

struct BoxOptions {
  bool isCascade = false;  // include visible children
  float factor = 1;        // scales the box about its centre
};

struct NodeFacade {
  // The two nodes' world boxes overlap (touching edges count). False when either is gone.
  bool detectCollision(const Node* a, const Node* b) const;
  // World box of the node (with its children when isCascade), scaled about its centre.
  Rect getBoundingBox(const Node* node, BoxOptions options = {}) const;
  bool isPointInNode(const Node* node, const Point& world) const;
  // The node and all its ancestors are visible.
  bool isVisibleCascade(const Node* node) const;
};
inline constexpr NodeFacade ND{};

struct StringFacade {
  // First letter upper case, the rest unchanged.
  std::string capitalize(const std::string& s) const;
};
inline constexpr StringFacade S{};

// a < v < b (either order of the bounds); the bounds themselves are not between.
inline bool ifbetween(double v, double a, double b) {
  double lo = a < b ? a : b, hi = a < b ? b : a;
  return v > lo && v < hi;
}
// v clamped into [lo, hi]; crossed bounds (lo > hi) give their midpoint, as `Tool.limitNodePos`.
inline double clampValue(double v, double lo, double hi) {
  if (lo > hi) return (lo + hi) / 2;
  return v < lo ? lo : (v > hi ? hi : v);
}
inline float clampValue(float v, float lo, float hi) {
  return float(clampValue(double(v), double(lo), double(hi)));
}
// The value, or `def` when absent.
template <class X>
X ifnil(const std::optional<X>& v, const X& def) {
  return v ? *v : def;
}
inline Value ifnil(const Value& v, const Value& def) { return v.isNil() ? def : v; }
template <class X>
X* ifnil(X* v, X* def) {
  return v ? v : def;
}
inline Rect rectForPointSize(const Point& p, const Size& s) { return Rect(p, s); }
// Screen x of the right-hand column of fixed buttons (the refresh button's column).
float getButtonX_Right();
// A desktop development machine (host setting HOST_IS_MAC, default false).
bool ismac();
// Keeps a dragged node clear of the banner strip at the bottom of the screen (host setting
// HOST_AD_BANNER_HEIGHT, default 0) and inside the screen.
void adFitMove(Node* node);

namespace qx {
struct UPoint {
  static float quadAngle(const Point& p1, const Point& p2) { return town::quadAngle(p1, p2); }
};

namespace si {
struct LimitRectMoveParams {
  LimitRectMoveParams(Node* n = nullptr, std::optional<Rect> r = std::nullopt) : node(n), rect(r) {}
  Node* node = nullptr;
  // The world rectangle to stay in (default: the screen).
  std::optional<Rect> rect{};
};
struct Tool {
  // Moves the node so its world box lies inside the rectangle; a box larger than the rectangle
  // is centred on it. Returns whether the node moved.
  static bool limitRectMove(const LimitRectMoveParams& params);
};
}  // namespace si
}  // namespace qx

}  // namespace town
