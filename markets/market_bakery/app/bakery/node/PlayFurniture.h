// The bakery's small play pieces: the shop scale, the balloon holders, the coffee bean grinder,
// the hanging blackboard and the chocolate fountain.
#pragma once

#include <vector>

#include "app/bakery/node/Holders.h"
#include "host/node/life_node.h"

namespace town {
class DrawNode;
}

namespace town::bakery {

// The shop scale on the sales counter. Its tray (`S_tray`, `_part`) holds up to seven items;
// pressing or weighing shows a made-up reading on two digits.
class S_balance : public StaticNode, public TrayScale {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_balance";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // What the scale does not take lands at the foot of the counter it stands on.
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  void onExitTransitionStart() override {}

  void placeNodeToRegister(LifeNode* node);
  // r = num x 10: the left digit shows r mod 10, the right one (r div 10) mod 10.
  void changeNum(double num);
  void pressDown();
  void pressUp() override;
  // True when the item weighs something: empty bags, baskets, coin purses and freezer bags
  // weigh nothing.
  static bool isBalance(const LifeNode* node);
  Node* tray() const;

  std::vector<Handle<Sprite>> _nums;  // left, right
  bool _downing = false;
  bool _uping = false;
};

// A holder of up to four balloons on strings; a tapped balloon pops, the lists are saved, and
// the holder removes itself 2 s after its last balloon.
class S_balloon : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_balloon";
  void ctor(const Value& params) override;
  void onRender() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  bool canBeTouch(const Point& world) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;

  void loadBallon();
  void balloonEffect();
  void blast(Sprite* balloon);
  // The string ends: one line per balloon still shown.
  void drawLines();

  struct Balloon {
    Handle<Sprite> pic;
    int kind = 1;
    Point rest;
  };
  std::vector<int> _balloonTags;
  std::vector<std::optional<Point>> _balloonPosList;
  std::vector<Value> _balloonSizeList;
  bool _hasSizeList = false;
  Color4F _lineColor{255 / 255.f, 217 / 255.f, 148 / 255.f, 1};
  std::vector<Balloon> _childList;
  Handle<DrawNode> _drawNode;

 private:
  bool onBalloon(const Balloon& b, Point world) const;
  void saveLists();
};

// The coffee bean grinder: a tap grinds its beans into the empty filter that sits in it.
class S_bean_grinder : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_bean_grinder";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void beanGrinder();

  bool _isPut = false;
  bool _isCover = false;
  bool _ishavebean = false;
  Handle<Sprite> _coffee;
  bool _isTouch = false;
};

// The hanging blackboard: swings about its top when tapped.
class S_blackboard : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_blackboard";
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool _isTouch = false;
};

// The chocolate fountain: a looping stream that wobbles when tapped; what is dropped on it falls
// to the floor.
class S_chocolate_falls : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_chocolate_falls";
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  Handle<Sprite> _stream;
  bool _isPlayWorkAct = false;
};

}  // namespace town::bakery
