// The sushi counter (counter top for small props, one cook, curtains, and what it would let
// fall handed to the desk), the sushi mat (a tap rolls a plain sushi, a dropped food becomes
// a new sushi's topping) and the sushi desk, the corner's catch-all that never refuses.
#pragma once

#include "app/snackstreet/node/SnackNode.h"

namespace town::snackstreet {

class S_desk;

class S_japanese_cuisine : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_japanese_cuisine";
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // What the counter would drop at its foot goes to the desk (or, without one, to the floor).
  bool placeFloorNode(LifeNode* node);
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  bool isFitter(const std::string& kind) const { return isSmallKind(kind); }
  bool isExistenceRole() const { return hasRoleChild(this); }
};

class S_sushi_roll : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_sushi_roll";
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  bool createSushiEvent(LifeNode* food);
  LifeNode* createSushi(Point pos);
  bool addPileFood(LifeNode* sushi, LifeNode* food);
};

class S_desk : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_desk";
  void ctor(const Value& params) override;
  void loadOther() override;
  // Always handles the node: on one of its two areas, else down on the floor.
  bool staticJudgeNode(LifeNode* node) override;
};

// The main layer's registered desk, or null.
S_desk* sushiDesk();

}  // namespace town::snackstreet
