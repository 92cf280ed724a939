// A hanging lamp (declares S_lamp): a touch switches it on or off with a short bob; every lamp
// that is off darkens the place's night mask by 15. Saves `openTag` (1 on, 2 off) on leaving.
#pragma once

#include "host/node/life_node.h"

namespace town::supermarket {

class S_fruitLamp : public StaticNode {
 public:
  static constexpr const char* kClassName = "S_lamp";
  static constexpr int kMaskStep = 15;

  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  // The lamp answers over the lamp and its light as they hang, cord and all.
  Rect getTouchBox() override;
  void lampEvent();
  void setMaskOpacity();

  int _openTag = 1;
  Handle<Sprite> _openType;   // the lamp
  Handle<Sprite> _closeType;  // its light, shown while on
  bool _lampAct = false;
};

}  // namespace town::supermarket
