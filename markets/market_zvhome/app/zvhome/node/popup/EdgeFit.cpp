/*
 * Keeps an item's bottom edge on a polygon by testing its two corners and, when just one is
 * outside, sliding the item to the boundary between them. The corner tests choose the direction,
 * the edge search gives the distance, and nothing is stored between calls.
 */
#include "app/zvhome/node/popup/EdgeFit.h"

#include <algorithm>
#include <cmath>

namespace town::zvhome {

namespace {

constexpr float kRay = 5000;
constexpr float kEdgeBand = 0.01f;
constexpr float kEps = 1e-4f;

// Where the edge a-b crosses the horizontal segment from x0 to x1 at height y, if it does.
std::optional<float> crossing(const Point& a, const Point& b, float y, float x0, float x1) {
  if (y < std::min(a.y, b.y) - kEps || y > std::max(a.y, b.y) + kEps) return std::nullopt;
  // Dividing by the edge's height works because edgeShift skips horizontal edges first.
  float t = (y - a.y) / (b.y - a.y);
  float x = a.x + t * (b.x - a.x);
  if (x < std::min(x0, x1) - kEps || x > std::max(x0, x1) + kEps) return std::nullopt;
  return x;
}

}  // namespace

bool insideOrOnEdge(const Polygon& poly, const Point& p) {
  return pointInPolygon(p, poly, kEdgeBand) >= 0;
}

std::optional<float> edgeShift(const Polygon& poly, int dir, const Point& left,
                               const Point& right) {
  const Point& out = dir > 0 ? left : right;
  const Point& other = dir > 0 ? right : left;
  float d = dir > 0 ? 1.0f : -1.0f;
  size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const Point& a = poly[i];
    const Point& b = poly[(i + 1) % n];
    if (a.y == b.y) continue;
    auto hit = crossing(a, b, out.y, out.x, out.x + d * kRay);
    if (!hit) continue;
    // In the square 0 to 100, corners at x -10 and 30 look along both rays: the edge x = 100 fails
    // this second test, the edge x = 0 passes, and the shift is 10.
    if (!crossing(a, b, other.y, other.x, other.x - d * kRay)) continue;
    return std::fabs(*hit - out.x);
  }
  return std::nullopt;
}

EdgeFit fitBottomEdge(const Polygon& poly, float width, Point pos) {
  Point left(pos.x - width / 2, pos.y), right(pos.x + width / 2, pos.y);
  bool l = insideOrOnEdge(poly, left), r = insideOrOnEdge(poly, right);
  if (l && r) return {true, pos};
  if (!l && !r) return {false, pos};
  int dir = l ? -1 : 1;  // the right corner is outside: move left
  if (auto shift = edgeShift(poly, dir, left, right)) pos.x += float(dir) * *shift;
  return {true, pos};
}

}  // namespace town::zvhome
