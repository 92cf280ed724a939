// The deli counter: props stand where released on its top, kept a box width from its ends, and
// props let go over its front go onto the top's edge; what it does not take lands beside it,
// characters on the floor in front.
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

 private:
  // The top's edge straight above or below a release inside the counter's box, kept a box width
  // from its ends; none outside the box.
  std::optional<Point> frontLanding(const Release& r) const;
};

}  // namespace town::supermarket
