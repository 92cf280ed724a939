// Small shared pieces of the pet shop's nodes: the main layer's published fields, the pet
// test, building a helper node of the package, and the tap squash.
#pragma once

#include <functional>
#include <memory>
#include <string>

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

// The press squash of taps: by (1.1, 0.9) in 0.1 s, back to `base` in 0.1 s, then `done`.
void tapSquash(Node* node, float base, std::function<void()> done);

}  // namespace town::petshop
