// The garden's planting box: an invisible 350 x 110 bed that holds the soil beds and takes
// props dropped on it; it registers as the main layer's `_plantbox`.
#pragma once

#include <vector>

#include "host/node/life_node.h"

namespace town::diyroom {

class S_plant_box : public StaticNode {
 public:
  static constexpr float kWidth = 350, kHeight = 110;
  // How far left of and below its bed the box still takes a prop's foot.
  static constexpr float kReachLeft = 60, kReachBelow = 20;
  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The bed with the strips left of and below it where it still takes a prop's foot, so that a
  // prop released there (the seed bags at its left edge) is offered to the box.
  Rect getInteractiveBox() override;
  bool hasTapHandlers() const override { return false; }

  std::vector<Handle<LifeNode>> _soil, _plant, _surprise;
};

}  // namespace town::diyroom
