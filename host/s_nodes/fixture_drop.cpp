/*
 * Turns a released node into a drop point in a fixture's space and later lands it there. Between
 * ruleDrop() and placeByRule() the fixture makes its own acceptance test.
 */
#include "host/s_nodes/fixture_drop.h"

#include "host/tools/tool.h"

namespace town::snode {

RuleDrop ruleDrop(LifeNode* node, const Node* fixture, RuleBox box) {
  RuleDrop d;
  if (!node || !fixture) return d;
  Rect b = box == RuleBox::Interactive ? node->getInteractiveBox() : node->getBoundingBoxWorld();
  d.p = fixture->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  d.w = b.size.width;
  d.h = b.size.height;
  return d;
}

Point anchoredPosition(const LifeNode* node, const Node* fixture, Point p, Point anchor) {
  if (!node) return p;
  float s = relativeScale(const_cast<Node*>(fixture), node->_size);
  const Size& cs = node->getContentSize();
  const Point& a = node->getAnchorPoint();
  // For a centred node 60 high at scale 0.5 that should land on its bottom centre, y rises by (0.5
  // - 0) * 60 * 0.5 = 15.
  return p + Point((a.x - anchor.x) * cs.width * s, (a.y - anchor.y) * cs.height * s);
}

Point placeByRule(LifeNode* node, Node* fixture, Point p, const RuleLimits& limits, const RulePlace& how) {
  if (!node || !fixture) return p;
  Tool.limitNodePos(p, limits.minX, limits.maxX, limits.minY, limits.maxY);
  // The limits bind the landing point, so they come before the anchor offset; the final position
  // may lie outside them.
  Point at = anchoredPosition(node, fixture, p, how.anchor);
  PlaceParams pp;
  pp.pos = at;
  pp.z = how.zAt ? how.zAt(at) : how.z;
  pp.high = how.high;
  pp.noSnd = how.noSnd;
  node->placeNode(fixture, pp);
  return at;
}

}  // namespace town::snode
