// The laundry basket of the balcony: clothes released into its band above its rim lie inside
// it, drawn between its back and front; other things, and clothes let go lower, fall in front
// of it.
#pragma once

#include "app/zvhome/node/WetRoomKit.h"
#include "host/node/life_node.h"

namespace town::zvhome {

// The basket answers no tap: the strip scrolls.
class S_cloth_basket : public wet::StripTouch<StaticNode> {
 public:
  static constexpr const char* kFront = "zvhome/2/static/clothbasket/front.png";
  static constexpr const char* kBack = "zvhome/2/static/clothbasket/back.png";
  // A garment goes in only with the bottom of its box above this height (basket space).
  static constexpr float kRim = 70;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
};

}  // namespace town::zvhome
