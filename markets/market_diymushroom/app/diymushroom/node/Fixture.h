// What the mushroom house's fixtures share: a dropped item seen from a fixture (the bottom
// centre of its screen box in the fixture's space, the box's screen size), and putting an item
// into a fixture with its bottom centre on a point.
#pragma once

#include "host/node/life_node.h"

namespace town::diymushroom {

struct Drop {
  Point p;           // bottom centre in the fixture's space
  float w = 0, h = 0;  // screen size of the item's box (compared with local limits as they are)
};
Drop dropOn(LifeNode* item, const Node* fixture);

// Bottom centre on `p` (fixture space): the anchor offset for (0.5, 0) added, the item's own
// placeNode with the fixture as parent; saved there.
LifeNode* putOn(LifeNode* item, Node* fixture, Point p);

}  // namespace town::diymushroom
