// Fitting the bottom edge of an item into a polygonal surface (a cake's decoration area, the
// jigsaw box's lid): an item whose two bottom corners lie inside stays where it is; an item with
// one corner outside is pushed sideways until that corner lies on the edge the two corners
// straddle; an item with both corners outside does not fit.
#pragma once

#include <optional>

#include "engine/geometry.h"

namespace town::zvhome {

// Inside the polygon or on its edge.
bool insideOrOnEdge(const Polygon& poly, const Point& p);

// How far the outside corner must move in direction `dir` to reach the polygon's edge:
// dir +1 when the left corner is outside (the item moves right), -1 when the right one is.
// The edge is the first non-horizontal edge, in vertex order with the closing edge last, that
// both the ray from the outside corner (5000 units in `dir`) and the ray from the other corner
// (5000 units the other way) cross. Nothing when no edge qualifies.
std::optional<float> edgeShift(const Polygon& poly, int dir, const Point& left, const Point& right);

struct EdgeFit {
  bool accepted = false;
  Point pos;
};

// Fits an item `width` wide whose bottom centre is `pos`: the corners are `width` / 2 left and
// right of `pos`.
EdgeFit fitBottomEdge(const Polygon& poly, float width, Point pos);

}  // namespace town::zvhome
