// Small fixtures of the third floor: the two shop signs that bob or squeeze when tapped, the
// tissue box on a restaurant table and the drawer by the self-checkout.
#pragma once

#include <functional>
#include <vector>

#include "host/node/life_node.h"
#include "host/s_nodes/s_base_carpet.h"

namespace town::luxurymall {

class S_brand : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}
  virtual void shakAction();
  bool _isJump = false;
};

class S_brand2 : public S_brand {
 public:
  void ctor(const Value& params) override;
  void shakAction() override;
};

class S_carton : public S_baseCarton {
 public:
  void ctor(const Value& params) override;
  void initData() override {}
  // Raises a low prop over the box and always passes it on.
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void drawPaper(LifeNode* paper) override;
  Point paperPosition() const override { return Point(46, 1); }
  bool _isCanTouch = true;
};

class S_drawer : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  Rect getInteractiveBox() override;
  void onExitTransitionStart() override {}

  void openDoor(std::function<void()> done = {}, float time = 0.4f);
  void closeDoor(std::function<void()> done = {});
  void openTouch(bool flag = false);
  bool placeDrawer(LifeNode* node);
  void changeStatus(int status);

  std::string _imgPath = "luxurymall/3/static/drawer/";
  Point _openPos;
  float _limitW = 66, _limitH = 60;
  float _putLimit[4] = {16, 90, 30, 30};
  Point _frontPos{12, 0};
  int _frontAddZ = 220;
  bool _isTouchReady = true;
  Handle<Sprite> _front;
  std::vector<Handle<Node>> _nodeList;
};

}  // namespace town::luxurymall
