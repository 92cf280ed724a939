// The coffee machine (ready for a layout; the street's table places none): a tap pours and
// fills every cup standing on it, a cup dropped over it goes under the outlet and is filled,
// small props stand on its drip tray.
#pragma once

#include "app/snackstreet/node/SnackNode.h"

namespace town::snackstreet {

class S_coffee_machine : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_coffee_machine";
  static constexpr int kColorId = 3;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void actionCoffeeFlowOut();
  void cupFullWater();
  bool _isOpen = false;
  Handle<Sprite> _water;
};

}  // namespace town::snackstreet
