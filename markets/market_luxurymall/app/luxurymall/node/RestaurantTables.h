// The robot restaurant's dining tables, whose tap shows or hides the hologram menu, and the
// robot waiter's tray.
#pragma once

#include <optional>

#include "app/luxurymall/node/MallFit.h"
#include "host/node/life_node.h"
#include "host/s_nodes/s_robot_plate.h"

namespace town::luxurymall {

class S_restaurant_order;

// The waiter's tray: eleven items at most, refused ones go on to the next holder. It draws
// nothing and takes no taps, so a touch over it reaches what it carries or what lies behind.
class S_robotPlate : public S_baseRobotPlate {
 public:
  void ctor(const Value& params) override;
  const RobotPlateValues& values() const override;
};

class S_restaurant_table : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // A table saved with its menu shown opens it quietly.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}

  // The point on the oval top of centre (x1, y1) and semi-axes a, b: the point itself inside,
  // moved onto the rim within `offsetA` beyond it, else none.
  static std::optional<Point> getOnTablePos(float x1, float y1, float a, float b, float x, float y,
                                            float offsetA = 20);
  void clickEvent();
  void openScreen(bool isInit);
  void closeScreen();
  void beClickAct();
  S_restaurant_order* order() const;

  bool _isSceenAct = false;

 private:
  StillTap tap_ = [] {
    StillTap t;
    t.passCrossingMove = false;
    return t;
  }();
};

}  // namespace town::luxurymall
