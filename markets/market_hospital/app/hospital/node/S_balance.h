// The ground floor's weighing scale: one character or a few props on its platform; a dial
// pointer swings to the weight (worked out from the sizes of what stands on it and what a
// character carries) and the dial's lamp lights while a character stands there. Registered as
// `_balance`, refreshed by the main layer after every pick-up and release on the floor.
#pragma once

#include "app/hospital/layer/MainLayer.h"
#include "host/node/life_node.h"

namespace town::hospital {

class S_balance : public StaticNode, public BalanceRefresh {
 public:
  static constexpr float kHeight = 180;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override { updateBalance(); }
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  void updateBalance() override;
  void roleTouchBegan(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;

  float calcWeight(LifeNode* node);
  float calcRoleWeight();
  void putInNode(LifeNode* node);
  void takeoutNode(LifeNode* node);
  void updatePointer(float delay = 0);
  void changeEar(int mode);

  float _weight = 0;
  Handle<LifeNode> _nowRole;
  Handle<Sprite> _dial, _ear, _pointer;
};

}  // namespace town::hospital
