// The hamburger carousel: eight shelves on an endless vertical ring that rises by itself at
// 30 units a second, follows a finger up or down, and refills each empty shelf with its own
// ingredient while it passes out of sight above the top. Never a drop target itself.
#pragma once

#include <vector>

#include "app/snackstreet/node/SnackNode.h"

namespace town::snackstreet {

class S_hamburger_bar;

class S_hamburger_rack : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hamburger_rack";
  static constexpr float kSpace = 90;
  static constexpr float kTop = 230 + kSpace / 2;  // 275
  static constexpr float kRefillFrom = 230;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }

  void autoScroll();
  void stopAutoScroll();
  void touchMove(Point offset, Point pTouch);
  // One carousel step by the offset's y.
  void scroll(Point offset);
  void updateZ(S_hamburger_bar* bar);
  LifeNode* createFood(S_hamburger_bar* bar);
  float ringLength() const { return kSpace * float(_itemsNum); }

  std::vector<Handle<S_hamburger_bar>> _items;
  int _itemsNum = 0;
  Point _pTouch;
  bool _isCanScroll = false;
  int _action = -1;
};

}  // namespace town::snackstreet
