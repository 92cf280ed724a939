// The tray a robot waiter carries: small props can be put on it; the waiter (its parent, the
// host's `D_robot7`) hears of every change of its load.
#pragma once

#include "host/node/life_node.h"

namespace town::hospital {

class S_robotPlate : public StaticNode {
 public:
  static constexpr int kMaxChildren = 10;
  static constexpr float kMaxHeight = 100;

  void ctor(const Value& params) override;
  // The picture, the front layer, then the plate registers as its parent's `_plate`.
  void onRender() override;
  void loadOther() override;
  // Props saved on the plate are shown at 0.85 of their size.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // A node sent from the plate to the floor falls to its own floor point.
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;

 private:
  void tellWaiter();
};

}  // namespace town::hospital
