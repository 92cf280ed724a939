// The deli counter: props stand where released on its top, kept a box width from its ends; what it does not take lands beside it, characters on the floor in front.
#pragma once

#include "app/supermarket/node/PlacingDesk.h"

namespace town::supermarket {

class S_desk_6 : public S_polygonDesk {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool admits(LifeNode*, const Release&) const override { return false; }
  bool staticJudgeNode(LifeNode* node) override;
  static constexpr float kRoleFloorY = 180;
};

}  // namespace town::supermarket
