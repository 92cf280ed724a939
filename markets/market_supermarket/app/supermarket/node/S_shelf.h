// The magazine rack at the entrance: books go onto its upper or lower board by the height of
// their release; characters are refused, everything else lands in front of it.
#pragma once

#include "host/node/life_node.h"

namespace town::supermarket {

class S_shelf : public StaticNode {
 public:
  static constexpr float kUpperY = 97;
  static constexpr float kLowerY = 36;
  static constexpr float kSplitY = 82;

  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::supermarket
