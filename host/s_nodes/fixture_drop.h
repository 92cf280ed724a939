// The drop rule shared by display furniture (shelves, counters, trays, tie slots): the
// released node's box seen from the fixture, an acceptance test the fixture makes on it, then
// the landing point limited into the fixture's band, the anchor offset added and the node
// placed into the fixture. Fixtures differ only in the box they take, the test, the limits
// and the z.
#pragma once

#include <functional>
#include <optional>

#include "engine/node.h"
#include "host/node/life_node.h"

namespace town::snode {

enum class RuleBox {
  Interactive,  // the node's getInteractiveBox()
  World,        // its world bounding box
};

// The drop point `p` (bottom centre of the box, in the fixture's space) and the box's width
// and height as they are (world units).
struct RuleDrop {
  Point p;
  float w = 0;
  float h = 0;
};
RuleDrop ruleDrop(LifeNode* node, const Node* fixture, RuleBox box);

// Bounds of the landing point; an absent bound is not applied, equal bounds pin the value.
struct RuleLimits {
  std::optional<float> minX, maxX, minY, maxY;
};

struct RulePlace {
  int z = 0;
  // z worked out from the node's final position (after the anchor offset), when given.
  std::function<int(Point)> zAt;
  std::optional<float> high;  // hop height (the toolkit's 20 by default)
  bool noSnd = false;
  // The point of the node that lands on the limited point (bottom centre by default).
  Point anchor{0.5f, 0};
};

// The node's own position in `fixture` that puts its `anchor` point on `p` once it shows there
// at its own size.
Point anchoredPosition(const LifeNode* node, const Node* fixture, Point p, Point anchor);

// Limits `p`, adds the anchor offset and places the node into the fixture. Returns the node's
// position in the fixture.
Point placeByRule(LifeNode* node, Node* fixture, Point p, const RuleLimits& limits, const RulePlace& how = {});

}  // namespace town::snode
