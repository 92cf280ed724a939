// A plain picture of the shop (signs): it takes part in nothing.
#pragma once

#include "host/node/life_node.h"

namespace town::supermarket {

class S_normal : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
};

}  // namespace town::supermarket
