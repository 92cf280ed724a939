// The kids' toy box: toys of any size and other small props go in behind its front; nothing is
// stacked on what it holds.
#pragma once

#include "host/node/life_node.h"

namespace town::zvhome {

class S_toy_box : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
};

}  // namespace town::zvhome
