// Small shared pieces of the pet shop's nodes: the main layer's published fields, the pet
// test, building a helper node of the package, and the tap squash.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/node/life_node.h"

namespace town::petshop {

// A node another node of the place published on the main layer, or null.
template <class T = LifeNode>
T* layerField(const std::string& name) {
  BaseMainLayer* layer = LifeTool.layer();
  T* n = layer ? layer->publishedNode<T>(name) : nullptr;
  return n && !isNodeGone(n) ? n : nullptr;
}
void setLayerField(const std::string& name, Node* node);

// Pets are recognised by their category alone.
inline bool isPet(const LifeNode* n) { return n && n->_categoryName == "d_pet"; }

// Builds a node of class T (not saved, no entry) under `parent` at `z`, registered as
// `className` of `module`, then renders it.
template <class T>
std::shared_ptr<T> makeHelper(const std::string& className, const std::string& module,
                              const Value& params, Node* parent, int z) {
  auto n = std::make_shared<T>();
  n->setClassInfo(className, module);
  n->ctor(params.isTable() ? params : Value::table());
  n->_z = z;
  if (parent) parent->addChild(n, z);
  n->onRender();
  return n;
}

// Bottom centre of the node's world box (with its children when `cascade`) in `space`.
Point footOf(const LifeNode* node, const Node* space, bool cascade = false);
// Bottom centre of the node's interactive box in `space`.
Point interactiveFoot(LifeNode* node, const Node* space);
// The offset that puts the node's bottom centre on a point (its anchor offset for (0.5, 0)).
Point anchorOffset(const Node* node);
// Stacking on a held prop off (`false`) or on again, where the prop offers it.
void setStacking(LifeNode* node, bool on);
// Drop detection of a held node and its children off (`false`) or on again, where offered.
void setDetect(LifeNode* node, bool on);
// The squash feedback of holders: after `delay`, by (1.1, 0.9) of `base` in 0.1 s and back in
// 0.1 s, then `done`. Stops the node's own actions first.
void holderFeedback(Node* node, float base, float delay = 0, std::function<void()> done = {});
// The leaf burst "shuconglz" on the strip at z 9999 at a world point.
void leafBurst(Point world);
// Eased pendulum steps about the node's anchor: each angle in `angles` (degrees) in `time`
// seconds, easing out away from 0 and in back to 0; then `done`.
void pendulum(Node* node, const std::vector<float>& angles, float time, std::function<void()> done = {});

// A pet's optional service ("hideTail", "showTail", "climb", "breathAction"), called only where
// the prop offers it; the host's pets offer none of them, so this does nothing for them.
void petService(LifeNode* node, const char* op);

// The press squash of taps: by (1.1, 0.9) in 0.1 s, back to `base` in 0.1 s, then `done`.
void tapSquash(Node* node, float base, std::function<void()> done);

}  // namespace town::petshop
