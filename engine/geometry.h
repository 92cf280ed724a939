// Basic 2D types in design units and the geometry helpers the game code uses.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace town {

// Single precision, so angles converted there and back can differ in the last digits.
constexpr float kPi = 3.14159265358979323846f;
inline float degToRad(float d) { return d * kPi / 180.0f; }
inline float radToDeg(float r) { return r * 180.0f / kPi; }

// A position or a vector, depending on use; a default one is (0, 0).
struct Point {
  float x = 0, y = 0;
  constexpr Point() = default;
  constexpr Point(float x_, float y_) : x(x_), y(y_) {}
  Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  Point operator*(float s) const { return {x * s, y * s}; }
  Point operator/(float s) const { return {x / s, y / s}; }
  Point operator-() const { return {-x, -y}; }
  Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
  Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison: two results that differ only by rounding are unequal. Use fuzzyEquals for
  // computed points.
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Point& o) const { return !(*this == o); }
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(const Point& o) const { return (*this - o).length(); }
  // Zero for perpendicular vectors; a vector's dot with itself is its squared length, which
  // distanceToSegment uses to avoid a square root.
  float dot(const Point& o) const { return x * o.x + y * o.y; }
  // The z part of the 3D cross product: (1,0) cross (0,1) is 1, and swapping the operands flips
  // the sign. The segment tests rely on that sign to tell the sides of a line apart.
  float cross(const Point& o) const { return x * o.y - y * o.x; }
  // The tolerance applies to each axis separately, so points 0.0008 apart on both axes match
  // although their distance is about 0.0011.
  bool fuzzyEquals(const Point& o, float eps = 1e-3f) const {
    return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
  }
};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  Size operator*(float s) const { return {width * s, height * s}; }
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
};

// The origin is the corner with the smallest x and y, as long as the size is not negative.
// Negative sizes are not normalised: the maximum then falls below the minimum and containsPoint
// finds nothing.
struct Rect {
  Point origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  Rect(const Point& o, const Size& s) : origin(o), size(s) {}
  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidY() const { return origin.y + size.height / 2; }
  Point center() const { return {getMidX(), getMidY()}; }
  // All four edges belong to the rectangle, so (10, 5) is in both (0,0,10,10) and its right-hand
  // neighbour (10,0,10,10).
  bool containsPoint(const Point& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  bool intersectsRect(const Rect& r) const {
    // Tests for a gap on either axis and negates it; rectangles that merely share an edge or a
    // corner therefore intersect.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  Rect unionWith(const Rect& r) const;
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3 {
  // White by default, which leaves a colour unchanged when Node multiplies channels and divides by
  // 255.
  uint8_t r = 255, g = 255, b = 255;
  constexpr Color3() = default;
  constexpr Color3(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
  bool operator==(const Color3& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color3& o) const { return !(*this == o); }
  static constexpr Color3 white() { return {255, 255, 255}; }
  static constexpr Color3 black() { return {0, 0, 0}; }
};

// Channels are 0 to 255, and the default is opaque white.
struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Channels here run from 0 to 1, unlike the byte colours.
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2. Being explicit, the change of scale has to be
  // written out at the call.
  explicit Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
  // Color3 has no alpha, so it is given separately, already on the 0 to 1 scale.
  explicit Color4F(const Color3& c, float alpha = 1) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(alpha) {}
};

using Polygon = std::vector<Point>;

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  // The defaults form the identity. (a, b) is where the x axis unit vector lands, (c, d) where the
  // y axis one does, and (tx, ty) where the origin goes.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine identity() { return {}; }
  Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ o : apply o first, then this.
  // Inline: the toolkit's registration walk multiplies one a node.
  Affine operator*(const Affine& o) const {
    // Built in a separate value because each result field needs the operands' old ones.
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    // The translation of o passes through this transform's linear part, so order matters: scale 2
    // times move 5 gives tx = 2 * 5 = 10, while move 5 times scale 2 gives tx = 5.
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
  }
  // Gives a zero matrix, not an error, when the determinant is exactly 0; a nearly flat transform
  // still gets an inverse, with very large entries.
  Affine inverse() const;
  // Returns an upright bounding box, so a turned rectangle can grow: a 10 by 10 square at 45
  // degrees gives about 14.1 by 14.1. Mapping it back through the inverse does not restore the
  // original.
  Rect applyRect(const Rect& r) const;
};

// Point-in-polygon with an edge band: positive inside, 0 within `band` of an edge, negative outside.
int pointInPolygon(const Point& p, const Polygon& poly, float band = 0);
// Treats the edge band as inside; fewer than three points are never a hit.
bool isPointInPolygon(const Point& p, const Polygon& poly, float band = 0);
// Segments p1-p2 and p3-p4 cross (touching counts).
bool segmentsIntersect(const Point& p1, const Point& p2, const Point& p3, const Point& p4);
// The crossing point of two segments, when they cross.
bool segmentIntersection(const Point& p1, const Point& p2, const Point& p3, const Point& p4, Point* out);
// Measures to the nearest point between the ends, and to a when both ends coincide.
float distanceToSegment(const Point& p, const Point& a, const Point& b);
// Quadratic and cubic Bezier points at t in [0, 1].
Point bezierPoint(const Point& p0, const Point& c1, const Point& p1, float t);
// The weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. t is not clamped, so
// values outside the range run past the ends.
Point bezierPoint(const Point& p0, const Point& c1, const Point& c2, const Point& p1, float t);
// Polyline of `segments` + 1 points along a cubic Bezier.
std::vector<Point> cubicBezierPolyline(const Point& p0, const Point& c1, const Point& c2,
                                       const Point& p1, int segments);
// Angle in degrees of the vector from p1 to p2, measured from the x axis counter-clockwise.
float quadAngle(const Point& p1, const Point& p2);

}  // namespace town
