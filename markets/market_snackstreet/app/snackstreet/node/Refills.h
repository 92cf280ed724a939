// The pizza stall's raw-pizza plate and topping bowls: lifting what lies on them leaves an
// identical item in its place at once; the lifted items enter the main layer's lists, whose
// caps retire the oldest (a plate's pizza with the box it lies in, a bowl's topping with the
// topping hand-over). Nothing can be put on them by hand.
#pragma once

#include "app/snackstreet/node/SnackNode.h"

namespace town::snackstreet {

class S_pizza_plate : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_pizza_plate";
  static constexpr Point kPizzaPos{71.7f, 46.8f};
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void nodeTouchBegan(LifeNode* node) override;
};

class S_pizza_bowl : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_pizza_bowl";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void nodeTouchBegan(LifeNode* node) override;
};

}  // namespace town::snackstreet
