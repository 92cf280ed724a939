// The wall nail on the loft bed: it holds the lion toy, and only the lion toy, and only while
// nothing hangs on it.
#pragma once

#include "host/node/life_node.h"
#include "host/s_nodes/shelf_holder.h"

namespace town::zvhome {

class S_nail : public StaticNode, public HangingHolder {
 public:
  static constexpr int kHolding = 1;
  static constexpr int kEmpty = 2;

  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
};

class S_cut_paper : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // Half the width of a folded-paper item's picture.
  static constexpr float kOrigamiHalfWidth = 20;
  // A new folded-paper item of a random shape and colour beside the pad, saved at once.
  LifeNode* createNewOrigami();

  float _rotateNum = 0;
};

}  // namespace town::zvhome
