// A niche in a wall: it takes small things (at most its width less 10 wide and 42 high) and
// lets everything else fall in front of it, never lifting what falls.
#pragma once

#include "host/node/life_node.h"

namespace town::hospital {

class S_hole : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  // Lowers a node whose bottom lies above this niche's bottom + disy to that level (less a
  // random 5 to 10 when the niche stands high enough); otherwise its floor point below.
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
};

}  // namespace town::hospital
