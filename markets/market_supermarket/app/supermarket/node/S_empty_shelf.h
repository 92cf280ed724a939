// An invisible compartment of a desk, sized by variant: takes props up to twice its width and no taller than itself; what it drops in front lands in front of the whole desk.
#pragma once

#include "app/supermarket/node/PlacingDesk.h"

namespace town::supermarket {

class S_empty_shelf : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  // Content size and highest landing y of a variant (1 to 6).
  struct Board {
    Size size;
    float maxY = 0;
  };
  static std::optional<Board> boardOf(int tag);
  float _maxY = 0;
  bool _known = false;
};

}  // namespace town::supermarket
