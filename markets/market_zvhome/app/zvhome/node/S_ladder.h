// The loft bed's ladders: a character dropped on one stands on the rung nearest the drop
// height; the ladder squashes when someone steps on or off and remembers whether it is taken.
#pragma once

#include "host/node/life_node.h"

namespace town::zvhome {

class S_ladder : public StaticNode {
 public:
  static constexpr int kFree = 1;
  static constexpr int kTaken = 2;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  // The left half of its box: the rungs.
  Rect getInteractiveBox() override;

  // Rung height for a drop height in the ladder's space.
  static float rungFor(float y);

  int _isPlace = kFree;
  Point _scaleNum{1, 1};

 private:
  void saveState();
};

}  // namespace town::zvhome
