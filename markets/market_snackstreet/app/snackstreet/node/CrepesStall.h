// The crepe stall: two counter areas and one cook, the street's ambient sound; the griddle
// that turns batter into a crepe and lets small toppings ride along when the crepe is lifted;
// the box rack that hands out crepe boxes under the finger and packs a crepe dropped on it.
#pragma once

#include "app/snackstreet/node/SnackNode.h"
#include "app/snackstreet/node/TapDispenser.h"
#include "host/services/sound.h"

namespace town::snackstreet {

class S_crepes_stall : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_crepes_stall";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  bool isFitter(const std::string& kind) const { return isSmallKind(kind); }
  bool isExistenceRole() const { return hasRoleChild(this); }
  SoundHandle _ambient;
};

class S_crepes_pan : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_crepes_pan";
  static constexpr int kBatterTag = 42;
  static constexpr int kToppingZ = 2;
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // Its own box and those of the crepe and toppings on it, which are drawn above it: a food
  // let go over the crepe is offered to the griddle and becomes a topping.
  Rect getInteractiveBox() override;
  void nodeTouchBegan(LifeNode* node) override;
  bool addDought(LifeNode* node);
  void showDought(float time = 0.3f);
  LifeNode* createDought();
  void hasDought(bool flag);
  bool addFood(LifeNode* node, Point pos, const Drop& box);
  // Where a topping of content width `w` goes on the crepe (crepe space).
  static Point toppingPlace(float w);

  bool _hasDought = true;
  Handle<LifeNode> _dought;
};

class S_box_rack : public TapDispenser {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_box_rack";
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  LifeNode* makeProp(Point pos) override { return createCrepesBox(pos); }
  // A crepe box on the main layer at a world point, z 0.
  LifeNode* createCrepesBox(Point pos);
};

}  // namespace town::snackstreet
