// The tree hole of the garden: two narrow ledges for props and a hollow behind the bark; the
// gecko has its own spot in the hollow.
#pragma once

#include <optional>
#include <vector>

#include "host/node/life_node.h"

namespace town::petshop {

class S_treehole : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_treehole";
  static constexpr int kHollow = 3;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  struct RectHit {
    std::optional<int> index;  // from 1
    std::vector<int> all;
  };
  RectHit judgeRect(LifeNode* node);
  bool _ignoreHappy = false;
};

}  // namespace town::petshop
