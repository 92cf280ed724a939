// What the snack street's nodes share: the drop point of a released item, placing it with its
// bottom centre on a point, pictures, and the small character kinds the stalls seat higher.
#pragma once

#include <functional>
#include <string>

#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::snackstreet {

// A released item seen from a judging node: the bottom centre of its world box (its own, or
// the full box with what it carries) in the judge's space, and the box's width and height.
struct Drop {
  Point p;
  float w = 0;
  float h = 0;
};
Drop dropOf(LifeNode* item, const Node* judge, bool fullBox);
// The same from the item's interactive box.
Drop interactiveDropOf(LifeNode* item, const Node* judge);

// Places the item in `holder` with its bottom centre on `p` (holder space), hopping `high`.
void placeBottom(LifeNode* item, Node* holder, Point p, float high = 5, std::optional<int> z = std::nullopt);

inline bool isProp(const LifeNode* n) { return n && n->_myType == "DynamicNode"; }
inline bool isRole(const LifeNode* n) { return n && n->_myType == "RoleNode"; }
// A food prop: every food class of the host ("d_food", "d_foodRaw", "d_food2", ...).
inline bool isFood(const LifeNode* n) { return n && n->_myType == "DynamicNode" && n->_categoryName.rfind("d_food", 0) == 0; }
// Any live character among the node's children.
bool hasRoleChild(const Node* n);
// The character kinds the stalls treat as small.
bool isSmallKind(const std::string& kind);

// The refill bounce: three scale steps of 0.1 s around the node's mean scale, skipped while
// the node's `isfirst` flag says one runs; `started` and `done` run around it.
bool pulse(LifeNode* node, float strength = 1, std::function<void()> started = {}, std::function<void()> done = {});

SpritePtr addPicture(Node* parent, const std::string& path, Point pos, int z = 0, Point anchor = {0.5f, 0.5f});

}  // namespace town::snackstreet
