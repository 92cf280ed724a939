// The kids' room swivel chair: holds one seated character or one prop; a tap lowers or raises
// its seat by 10 units together with what sits on it, and the seat height is remembered.
#pragma once

#include "host/node/life_node.h"

namespace town::zvhome {

class S_office_chair : public StaticNode {
 public:
  static constexpr int kUp = 1;
  static constexpr int kDown = 2;
  static constexpr float kDrop = 10;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;

  void upEvent();
  void downEvent(float time = 0.5f);
  void seatAction(int dir, float time = 0.5f);
  void changeStatus(int status);

  bool _canTouch = true;
  Handle<Sprite> _seat;
};

}  // namespace town::zvhome
