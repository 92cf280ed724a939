// The school's dustbin and origami paper. The bin swallows props released a little above it
// (its box is 1.3 times its height); the paper makes a new origami prop at every touch, at
// most kMaxOrigami of them in the place at once.
#pragma once

#include "host/s_nodes/s_base_dustbin.h"

namespace town::seniorhighschool {

class S_dustbin : public S_baseDustbin {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  Rect getInteractiveBox() override;
  bool staticJudgeNode(LifeNode* node) override;
  void createParticle() override;
  Point dropTarget() const override { return Point(getContentSize().width / 2, 10); }
};

class S_fold_paper : public StaticNode {
 public:
  static constexpr int kMaxOrigami = 20;
  static constexpr const char* kOrigamiFolder = "kinderin/dynamic/origami/";
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // One origami at `pos` (the paper's parent's space); null when the place holds the most.
  LifeNode* createNewOrigami(Point pos);
  // The origami props live in the place now.
  static int origamiCount();
};

}  // namespace town::seniorhighschool
