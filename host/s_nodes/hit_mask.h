// A hit mask: an invisible rectangle of the entry's `contentSize` (at `position` with `anchor`)
// that takes taps for its owner. Its owner sets the tap handler, and a drop handler where drops
// on the area matter; without handlers the mask does nothing. Places give it their own module
// path (the school's `S_normal`).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/node/life_node.h"

namespace town {

class HitMask : public StaticNode {
 public:
  using TapFn = std::function<void(float x, float y, const Touches& t)>;
  // Answers the toolkit's drop question: false refuses, true handles.
  using DropFn = std::function<bool(LifeNode* node)>;

  // `contentSize` (default 100 x 100), `name`; no drops unless a drop handler is set.
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;

  // A mask of class `T` made in code from {position, contentSize, name, anchor}, added to
  // `parent` at `z` and registered at once (`updateNodeData`). Part of no saved layout.
  template <class T = HitMask>
  static T* make(Node* parent, int z, const std::string& cls, const std::string& module, const Value& params) {
    if (!parent) return nullptr;
    auto mask = std::make_shared<T>();
    mask->setClassInfo(cls, module);
    mask->ctor(params);
    parent->addChild(mask, z);
    mask->onRender();
    mask->updateNodeData();
    return mask.get();
  }

  TapFn onTap;
  DropFn onDrop;
};

}  // namespace town
