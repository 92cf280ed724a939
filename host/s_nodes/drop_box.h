// How furniture judges and puts down a dropped item: the item's box seen from the furniture
// (its bottom centre and size in the furniture's space), and placing the item inside a holder
// with its bottom centre on a point, at a factor of its own size.
#pragma once

#include <optional>

#include "engine/node.h"
#include "host/node/life_node.h"

namespace town::snode {

// The interactive box of a dragged item seen from a node: its bottom centre `p` and its width
// and height, all in the node's space.
struct DropBox {
  Point p;
  float w = 0;
  float h = 0;
};
DropBox dropBox(LifeNode* item, const Node* space);
// The item's bounding box with all its children, its size in the node's space.
Size cascadeSizeIn(LifeNode* item, const Node* space);
// A world rectangle's size in a node's space.
Size sizeIn(const Rect& world, const Node* space);

// The offset that, added to a point of `holder`, puts the item's bottom centre on the point
// once the item stands in the holder at `size` (its scale on the strip).
Point bottomOffset(const LifeNode* item, const Node* holder, float size);

// Puts an item into a holder with its bottom centre on `p` (holder space) and shows it at
// `factor` x its own `_size`. The item's `_size` stays its own, so it comes out of the holder
// at its natural size. `own` false bypasses an item class's own placement.
struct InsidePlace {
  float factor = 1;
  std::optional<int> z;
  std::optional<float> high;
  bool own = true;
  bool behind = false;
  bool noSnd = false;
};
LifeNode* placeInside(LifeNode* item, Node* holder, Point p, const InsidePlace& how = {});
// The same with the landing point already the item's position (no bottom-centre offset).
LifeNode* placeInsideAt(LifeNode* item, Node* holder, Point position, const InsidePlace& how);

// Scales a node so that it shows at `factor` x its `_size` on the strip, wherever it hangs.
void scaleOnStrip(LifeNode* node, float factor);
// Scale of a node's world transform along x.
float worldScale(const Node* node);

// Lets a node fall to its resting point on the walk polygon, `disy` lower, at its own size.
void fallToFloorPoint(LifeNode* node, float disy = 0);

}  // namespace town::snode
