// One shelf of the hamburger carousel: it holds one ingredient of its tag, takes small props
// put on it, and writes its ring position into its entry at every step.
#pragma once

#include "app/snackstreet/node/SnackNode.h"

namespace town::snackstreet {

class S_hamburger_bar : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hamburger_bar";
  // Highest shelf y (in the rack) at which it takes a drop: the ring rises 30 a second and
  // leaves touches at 210.
  static constexpr float kTakesBelow = 120;
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void updateNodeData() override;
  // The entry of this shelf's ingredient (by tag 1 to 8).
  Value getFoodInfo() const;
  static Value getFoodInfo(int tag);
  // Any food child (the host's food classes all count).
  bool hasFood() const;
};

}  // namespace town::snackstreet
