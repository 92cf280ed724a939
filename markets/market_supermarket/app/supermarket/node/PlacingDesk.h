// What the shop's counters and compartments share: the release seen from a holder (the foot of
// the dragged prop's world box in the holder's space, the box's sizes as drawn), putting a prop
// down with its foot on a point, and the perspective counter top (a placing polygon) with the
// rule that brings a release outside it onto its border.
#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "host/node/life_node.h"

namespace town::supermarket {

struct Release {
  Point pos;       // foot of the box, holder space
  float w = 0, h = 0;  // box sizes as drawn (compared with holder units as they are)
};
Release releaseOf(LifeNode* node, const Node* holder);

// The offset that, added to a point of `holder`, hangs the prop there by its top centre (at its
// own size).
Point topCentreOffset(const LifeNode* node, const Node* holder);

// Into `holder` with the prop's foot on `p` (default hop, z and scale).
void placeAtFoot(Node* holder, LifeNode* node, Point p);

// True for a prop (not a character or fixture) that holds no characters.
bool isPlainProp(const LifeNode* node);

class S_polygonDesk : public StaticNode {
 public:
  // Band around the border that counts as on it.
  static constexpr float kBorderBand = 2;

  // Inside or on the border.
  bool onPolygon(Point p) const;
  // Where a release outside the polygon but within its x range lands on the border: the last
  // edge whose line meets the vertical through `pos` on the polygon (edge 1 shifted right by
  // half the box width, the second-to-last edge left by as much).
  std::optional<Point> borderLanding(Point pos, float boxWidth) const;
  // The counter rule: admitted props stand where released on the polygon, else on its border;
  // anything else gets the class's refusal.
  bool polygonRule(LifeNode* node);
  bool staticJudgeNode(LifeNode* node) override { return node && polygonRule(node); }

  virtual bool admits(LifeNode* node, const Release& r) const = 0;
  // The answer for what the counter does not take (default: refused).
  virtual bool refuse(LifeNode* node) { (void)node; return false; }

  Polygon _plecePos;
};

}  // namespace town::supermarket
