// A lamp that a tap switches on and off, at most once in 0.1 s (`S_baseBrightLamp`): lit when
// its entry has no `isBright`, shown in its stored state without a sound when the game starts,
// switching off with sfx26104114 and on with sfx26104119, and its state written into its entry
// as `isBright` when the place is left. A place shows the two states (`brightOpen`,
// `brightClose`).
#pragma once

#include "host/node/life_node.h"

namespace town {

class S_baseBrightLamp : public StaticNode {
 public:
  static constexpr float kTapGuard = 0.1f;
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void bright();
  virtual void brightOpen() = 0;
  virtual void brightClose() = 0;
  bool _isBright = true;
  // Set for 0.1 s after a tap.
  bool _isTouch = false;
};

}  // namespace town
