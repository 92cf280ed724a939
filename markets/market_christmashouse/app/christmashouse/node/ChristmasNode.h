// What the Christmas house's nodes share: the drop point of a released node seen from a
// holder, the strip hand-on of touches and the place's kinds of node.
#pragma once

#include "host/node/life_node.h"

namespace town::christmashouse {

// A released node seen from a holder: the bottom centre `p` of its interactive box (or of
// its world bounding box) in the holder's space, and the box's width in world units, which
// the holders compare with their own numbers as they stand.
struct Drop {
  Point p;
  float w = 0;
};
Drop dropOf(LifeNode* node, const Node* holder, bool interactive = true);

inline bool isProp(const LifeNode* n) { return n && n->_myType == "DynamicNode"; }
inline bool isRole(const LifeNode* n) { return n && n->_myType == "RoleNode"; }

// Puts `node` into `holder` with its bottom centre on `p` (holder space), shown at `factor` x
// its own size.
void placeBottom(LifeNode* node, Node* holder, Point p, float factor = 1,
                 std::optional<int> z = std::nullopt);

// Touches handed on to the strip's scrolling.
void passBegin(LifeNode* from, float x, float y, const Touches& t);
void passMove(LifeNode* from, float x, float y, const Touches& t);
void passEnd(LifeNode* from, float x, float y, const Touches& t);

// A seated character lifted out of a seat stands up: `_status` 1, legs (parts 5 and 6) back
// to their own place and angle. False when it was standing already (or is no character).
bool standUp(LifeNode* node);

// Writes `status` into the node's saved entry.
void saveStatus(LifeNode* node, int status);

}  // namespace town::christmashouse
