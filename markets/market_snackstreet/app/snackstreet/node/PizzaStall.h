// The pizza stall's furniture: the booth with one vendor, the side table, the back counter
// that only carries, the pizza racks, the customers' chairs, the hanging lamp that shifts the
// street's night mask, and the menu board that wobbles.
#pragma once

#include "app/snackstreet/node/HotdogStall.h"
#include "app/snackstreet/node/SnackNode.h"
#include "engine/particles.h"

namespace town::snackstreet {

class S_pizza_stall : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_pizza_stall";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_pizza_desk1 : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_pizza_desk1";
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_pizza_desk2 : public SnackPlainStand {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_pizza_desk2";
  void ctor(const Value& params) override;
  void loadOther() override;
};

class S_pizza_rack : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_pizza_rack";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  bool _baseTag = false;
  Handle<Sprite> _shadow;
};

class S_pizza_chair : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_pizza_chair";
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
};

class S_pizza_lamp : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_pizza_lamp";
  static constexpr int kMaskStep = 15;
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // The lamp and, while lit, the light it sheds on the stall below.
  Rect getTouchBox() override;
  // The light yields to whatever stands in it: only where nothing else takes the touch does a
  // finger on the light switch the lamp.
  bool canBeTouch(const Point& world) override;
  void onExitTransitionStart() override;
  void showState();

  int _openTag = 1;
  int _lampAct = -1;
  Handle<Sprite> _bulb;
  Handle<Sprite> _light;
  Handle<ParticleSystem> _dust;
};

class S_pizza_menu : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_pizza_menu";
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
};

}  // namespace town::snackstreet
