// The candy desk: a picture with layered fronts over its compartments and candy-floss stand, which are offered drops before it; whatever reaches the desk itself lands in front of it.
#pragma once

#include "app/supermarket/node/PlacingDesk.h"

namespace town::supermarket {

class S_desk_2 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The shopping cart's hand-over (no caller in the shop): in front of the desk.
  bool d_cart(LifeNode* node);
};

}  // namespace town::supermarket
