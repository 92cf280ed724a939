// The ground floor's cash register: a tap makes it jump and wobble, show a random amount,
// throw out a fluttering receipt and a burst of coins; the display goes back to zero after.
#pragma once

#include <vector>

#include "host/node/life_node.h"

namespace town::hospital {

class S_register : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void jumpAction();
  // The amount with one decimal (tens slot hidden when its digit is 0 and the amount is not).
  void changeNum(double num);
  void loadPaper();
  void paperRotate(Node* paper);
  bool staticJudgeNode(LifeNode* node) override;
  void placeNodeToRegister(LifeNode* node);
  // A carried prop over the register rings it, at most once per 0.8 s per prop.
  void goodClose(LifeNode* node);

  std::vector<Handle<Sprite>> _nums;  // tens, units, tenths
  double _shown = 0;

 private:
  static constexpr int kResetTag = 0x5e10;
};

}  // namespace town::hospital
