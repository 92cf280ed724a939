// An entrance gate: a tap swings its arm open (the light blinks) or shut, at most once per
// 0.6 s. It is built shut, refuses every drop and is asked last at a touch point.
#pragma once

#include "host/node/life_node.h"

namespace town::supermarket {

class S_gate_machine : public StaticNode {
 public:
  static constexpr float kTapPause = 0.6f;

  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  Priority getNodePriority() const override { return {-9999, 0}; }
  // The state into the entry on leaving.
  void onExitTransitionStart() override;

  void changeStatus(bool isClick);
  void setStatus(int status, bool isSound = true);

  Handle<Sprite> _door;
  Handle<Sprite> _light;
  bool _canTouch = true;
};

}  // namespace town::supermarket
