// What the bakery's nodes share: the drop box and drop point by which they judge a released
// node, placement with the bottom centre on a point, pictures and particles, the main layer's
// published nodes and the hand-on of touches to the strip's scroll.
#pragma once

#include <optional>
#include <string>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/node/life_node.h"

namespace town::bakery {

// A released node seen from a judging node: the bottom centre `p` of its world box (with its
// children or without) in the judge's space, and the box's world width and height.
struct DropBox {
  Point p;
  float w = 0;
  float h = 0;
};
DropBox dropBox(LifeNode* node, const Node* judge, bool withChildren = true);

// Puts `node` into `holder` with its bottom centre on `p` (holder space).
LifeNode* placeBottomAt(LifeNode* node, Node* holder, Point p, PlaceParams params = {});

inline bool isProp(const LifeNode* n) { return n && n->_myType == "DynamicNode"; }
inline bool isRole(const LifeNode* n) { return n && n->_myType == "RoleNode"; }

// Calls `f` on each life node child of `holder` still in play (props only with `propsOnly`),
// over a copy of the child list so that `f` may move them.
template <class F>
void eachLifeChild(Node* holder, F f, bool propsOnly = false) {
  std::vector<NodePtr> kids = holder->getChildren();
  for (auto& c : kids)
    if (auto* l = asLife(c.get()); l && !isNodeGone(l) && !l->isRemoved() && (!propsOnly || isProp(l))) f(l);
}
template <class F>
void eachProp(Node* holder, F f) {
  eachLifeChild(holder, f, true);
}

// A picture child of `parent`.
SpritePtr addPicture(Node* parent, const std::string& path, Point pos, int z,
                     Point anchor = Point(0.5f, 0.5f));
// A particle preset or ".plist" file in `parent`, removed when it has finished.
ParticleSystemPtr addParticle(Node* parent, const std::string& name, Point pos, int z,
                              std::optional<Color4B> color = std::nullopt);

// The main layer's published node of that name, or null.
template <class T = LifeNode>
T* published(const std::string& name) {
  auto* layer = LifeTool.layer();
  return layer ? layer->publishedNode<T>(name) : nullptr;
}
void publish(const std::string& name, Node* node);

// Touches handed on to the strip, so that a node does not block scrolling.
void passBegin(LifeNode* from, float x, float y, const Touches& t);
void passMove(LifeNode* from, float x, float y, const Touches& t);
void passEnd(LifeNode* from, float x, float y, const Touches& t);

// Whether a world point lies in a picture's box.
bool inBox(const Node* picture, Point world);
// Whether a world point lies on one of a node's own pictures (its children that are no nodes of
// the place): furniture without a picture of its own takes taps only there.
bool onOwnPicture(const Node* node, Point world);

}  // namespace town::bakery
