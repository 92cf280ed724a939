// The bakery's baguette basket: takes baguettes, packed or not, and nothing else.
#pragma once

#include "app/supermarket/node/PlacingDesk.h"

namespace town::supermarket {

class S_bread_basket : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::supermarket
