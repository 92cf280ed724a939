// Shared pieces of the upper floor's furniture: the home main layer, the strip scale, drop
// boxes, placements that show an item at another scale than its own, pictures and node fields.
#pragma once

#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::zvhome {
class MainLayer;
}

namespace town::zvhome::kit {

// The home main layer, or null.
MainLayer* homeLayer();
// MARKET_BG_SCALE2.
float stripScale();

// A world box seen from a node: its bottom centre and its size in the node's space.
struct Drop {
  Point p;
  float w = 0;
  float h = 0;
};
Drop dropOf(const Rect& world, const Node* space);
// The item's interactive box, its own box, or its box with its children, seen from `space`.
inline Drop interactiveDrop(LifeNode* item, const Node* space) {
  return dropOf(item->getInteractiveBox(), space);
}
inline Drop boundsDrop(LifeNode* item, const Node* space) {
  return dropOf(item->getBoundingBoxWorld(), space);
}
inline Drop cascadeDrop(LifeNode* item, const Node* space) {
  return dropOf(item->getCascadeBoundingBoxWorld(), space);
}

inline bool isProp(const LifeNode* n) { return n && n->_myType == "DynamicNode"; }
inline bool isRole(const LifeNode* n) { return n && n->_myType == "RoleNode"; }
// A scene node of a kind (prop, character, static or part).
inline bool hasKind(const Node* n) {
  auto* l = dynamic_cast<const LifeNode*>(n);
  return l && !l->_myType.empty();
}
// A scene node with a category.
inline bool hasCategory(const Node* n) {
  auto* l = dynamic_cast<const LifeNode*>(n);
  return l && !l->_categoryName.empty();
}

// The offset that puts the item's bottom centre on a point of `holder`, once the item shows
// inside it at `size` (default: its own `_size`).
Point bottomOffset(LifeNode* item, Node* holder, std::optional<float> size = std::nullopt);
// Places the item into `holder`, shown at `shown` when given; the item keeps its own `_size`.
LifeNode* placeShown(LifeNode* item, Node* holder, const PlaceParams& pp,
                     std::optional<float> shown = std::nullopt);
// The same with the item's bottom centre on `target` (holder space).
LifeNode* placeBottom(LifeNode* item, Node* holder, Point target, PlaceParams pp = {},
                      std::optional<float> shown = std::nullopt);
// Shows the node at `factor` x its `_size` wherever it hangs.
void showScaled(LifeNode* node, float factor);

// Where a node let down by a piece of furniture rests (bottom centre, strip space). The node is
// first shown at its own size. Without `behind`, a node whose bottom lies above the furniture's
// bottom + `disy` comes down to there, 5 to 10 units lower still when the furniture stands 10 or
// more above the strip's bottom; otherwise, and always with `behind`, it rests at its own floor
// point.
Point furnitureFloorPoint(LifeNode* furniture, LifeNode* node, float disy, bool behind);
// `_ignoreDetect` on the node and every scene node below it.
void setNoDropTarget(Node* node, bool flag = true);

// A picture child of `parent`.
SpritePtr addPic(Node* parent, const std::string& path, Point pos, int z = 0,
                 Point anchor = Point(0.5f, 0.5f));

// Whole-number fields hung on a node.
int intField(const LifeNode* n, const std::string& name, int def = 0);
void setIntField(LifeNode* n, const std::string& name, int value);
void clearField(LifeNode* n, const std::string& name);
bool hasField(const LifeNode* n, const std::string& name);

}  // namespace town::zvhome::kit
