// The elevator's call-button panel beside the cabin: a screen with the floor number and the
// arrows, and the up and/or down buttons. A press opens the shut cabin, or shows the
// floor-choice pop-up when the cabin is already open.
#pragma once

#include <vector>

#include "host/node/life_node.h"

namespace town::hospital {

class S_elevatorButton : public StaticNode {
 public:
  static constexpr int kUp = 1;
  static constexpr int kDown = 3;

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void loadButton();
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void touchEvent(Sprite* button, bool open);

  struct Button {
    Handle<Sprite> sprite;
    int _index = kUp;
  };
  std::vector<Button> _buttons;
  Handle<Sprite> _upArrow, _downArrow;
};

}  // namespace town::hospital
