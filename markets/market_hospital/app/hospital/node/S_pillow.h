// A pillow: a decoration that squashes when tapped and is never offered drops itself.
#pragma once

#include "host/node/life_node.h"

namespace town::hospital {

class S_pillow : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // Hands the node to the parent's judge (without its answer), else lets it fall.
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::hospital
