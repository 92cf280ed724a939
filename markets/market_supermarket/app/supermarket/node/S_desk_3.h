// The bakery's left-hand desk: a picture over its two compartments; never offered drops.
#pragma once

#include "app/supermarket/node/PlacingDesk.h"

namespace town::supermarket {

class S_desk_3 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // Never tapped itself: the goods of the compartments behind its rim answer through it.
  bool hasTapHandlers() const override { return false; }
};

}  // namespace town::supermarket
