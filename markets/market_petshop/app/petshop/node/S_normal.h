// The plain hit mask of the pet shop: no picture, no drops of its own. Its creator sizes it and
// may give it a tap and a drop handler for that one instance.
#pragma once

#include <functional>
#include <memory>

#include "host/node/life_node.h"

namespace town::petshop {

class S_normal : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_normal";
  // A mask at `position` with `anchor` under `parent`, of content size `size`.
  static std::shared_ptr<S_normal> create(Node* parent, Point position, Point anchor, Size size,
                                          int z = 0);

  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;

  std::function<void(float, float, const Touches&)> onTap;
  std::function<bool(LifeNode*)> onDrop;
};

}  // namespace town::petshop
