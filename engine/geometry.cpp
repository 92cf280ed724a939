/*
 * Computes rectangle bounds, affine inverses, polygon and segment tests, and Bezier curves in
 * float arithmetic. The functions keep no state; the polygon test builds on the segment distance,
 * and the polyline samples the cubic Bezier. Degenerate input gets a defined result instead of a
 * division by zero.
 */
#include "engine/geometry.h"

#include <algorithm>

namespace town {

// An empty rectangle still counts as a position: joining a default Rect stretches the result to
// reach (0, 0).
Rect Rect::unionWith(const Rect& r) const {
  float minX = std::min(getMinX(), r.getMinX());
  float minY = std::min(getMinY(), r.getMinY());
  float maxX = std::max(getMaxX(), r.getMaxX());
  float maxY = std::max(getMaxY(), r.getMaxY());
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

Affine Affine::inverse() const {
  float det = a * d - b * c;
  // A transform that flattens the plane has no inverse; the zero matrix returned sends every
  // finite point to (0, 0).
  if (det == 0) return Affine{0, 0, 0, 0, 0, 0};
  float id = 1.0f / det;
  Affine r;
  r.a = d * id;
  r.b = -b * id;
  r.c = -c * id;
  r.d = a * id;
  // Undoes the translation through the inverted linear part: scale 2 with tx 10 gives det 4 and tx
  // = -20 / 4 = -5, so x = 10 maps back to 0.
  r.tx = (c * ty - d * tx) * id;
  r.ty = (b * tx - a * ty) * id;
  return r;
}

Rect Affine::applyRect(const Rect& rc) const {
  // Rotation or mirroring can make any corner the extreme one, so all four are mapped. The result
  // is the upright box around them: a 10 by 20 rectangle turned by 90 degrees gives 20 by 10.
  Point p[4] = {apply({rc.getMinX(), rc.getMinY()}), apply({rc.getMaxX(), rc.getMinY()}),
                apply({rc.getMinX(), rc.getMaxY()}), apply({rc.getMaxX(), rc.getMaxY()})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (auto& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

float distanceToSegment(const Point& p, const Point& a, const Point& b) {
  Point ab = b - a;
  float len2 = ab.dot(ab);
  if (len2 == 0) return p.distance(a);
  // Clamping keeps the nearest point on the segment. For (0,0)-(10,0) and p = (13,4), t = 1.3
  // becomes 1 and the distance is 5, measured from the end.
  float t = std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f);
  return p.distance(a + ab * t);
}

int pointInPolygon(const Point& p, const Polygon& poly, float band) {
  size_t n = poly.size();
  if (n < 3) return -1;
  // Edges are checked first, so a point just outside but within the band also gives 0. Starting j
  // at the last vertex closes the outline.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    if (distanceToSegment(p, poly[j], poly[i]) <= band) return 0;
  }
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& pi = poly[i];
    const Point& pj = poly[j];
    // Counts edges crossed by a ray towards +x; an odd count means inside. The uneven y comparison
    // counts a shared vertex once and skips horizontal edges, which also keeps the divisor from
    // being zero.
    if (((pi.y > p.y) != (pj.y > p.y)) && (p.x < (pj.x - pi.x) * (p.y - pi.y) / (pj.y - pi.y) + pi.x)) {
      inside = !inside;
    }
  }
  return inside ? 1 : -1;
}

bool isPointInPolygon(const Point& p, const Polygon& poly, float band) {
  return pointInPolygon(p, poly, band) >= 0;
}

// Positive when c lies left of the direction a to b (y up), negative on the right, zero when the
// three are in line.
static float orient(const Point& a, const Point& b, const Point& c) { return (b - a).cross(c - a); }

// Only a bounding-box check, so p must already be known to be in line with a and b.
static bool onSegment(const Point& a, const Point& b, const Point& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool segmentsIntersect(const Point& p1, const Point& p2, const Point& p3, const Point& p4) {
  float d1 = orient(p3, p4, p1), d2 = orient(p3, p4, p2);
  float d3 = orient(p1, p2, p3), d4 = orient(p1, p2, p4);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  // A zero means an endpoint lies on the other segment's line; this catches touching ends and
  // collinear overlaps that the strict sign test above misses.
  if (d1 == 0 && onSegment(p3, p4, p1)) return true;
  if (d2 == 0 && onSegment(p3, p4, p2)) return true;
  if (d3 == 0 && onSegment(p1, p2, p3)) return true;
  if (d4 == 0 && onSegment(p1, p2, p4)) return true;
  return false;
}

bool segmentIntersection(const Point& p1, const Point& p2, const Point& p3, const Point& p4, Point* out) {
  Point r = p2 - p1, s = p4 - p3;
  float denom = r.cross(s);
  // Parallel segments give no point, even when they overlap and segmentsIntersect returns true. On
  // false, out is left untouched.
  if (denom == 0) return false;
  // For (0,0)-(10,0) and (4,-2)-(4,2), denom is 40, t = 16/40 = 0.4 and u = 20/40 = 0.5, so the
  // point is (4,0).
  float t = (p3 - p1).cross(s) / denom;
  float u = (p3 - p1).cross(r) / denom;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  if (out) *out = p1 + r * t;
  return true;
}

Point bezierPoint(const Point& p0, const Point& c1, const Point& p1, float t) {
  float u = 1 - t;
  return p0 * (u * u) + c1 * (2 * u * t) + p1 * (t * t);
}

Point bezierPoint(const Point& p0, const Point& c1, const Point& c2, const Point& p1, float t) {
  float u = 1 - t;
  return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
}

std::vector<Point> cubicBezierPolyline(const Point& p0, const Point& c1, const Point& c2,
                                       const Point& p1, int segments) {
  std::vector<Point> out;
  if (segments < 1) segments = 1;
  out.reserve(segments + 1);
  // Points are evenly spaced in t, not in length along the curve; the last i gives t = 1 exactly.
  for (int i = 0; i <= segments; ++i) out.push_back(bezierPoint(p0, c1, c2, p1, float(i) / segments));
  return out;
}

float quadAngle(const Point& p1, const Point& p2) {
  // The result lies within -180 to 180, and equal points give 0. Node rotation runs clockwise, so
  // its sign is the opposite.
  return radToDeg(std::atan2(p2.y - p1.y, p2.x - p1.x));
}

}  // namespace town
