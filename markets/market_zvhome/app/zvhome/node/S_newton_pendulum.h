// The Newton cradle on the loft bed's desk: five balls on drawn strings. A drag pulls a ball and
// the balls beside it out; a tap beside the balls lifts one to five balls from a random side.
// The lifted group swings back, knocks and sends the same number out on the far side, losing
// 2 degrees at each knock until it comes to rest.
#pragma once

#include <vector>

#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::zvhome {

class NewtonBall : public Sprite {
 public:
  std::string className() const override { return "NewtonBall"; }
  int _index = 1;
  Point _centerP;  // pivot in the cradle's space
  Handle<Node> _touchMask;
  Handle<DrawNode> _line;
};

class S_newton_pendulum : public StaticNode {
 public:
  static constexpr int kBalls = 5;
  static constexpr float kStartAngle = 40;

  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onDestructor() override;

  void startSwing(int num = 1, int dir = 1, int times = 0, bool isDrag = false);
  void swingAct(int index, float angle, bool isDrag, std::function<void()> callBack);
  void shakeAct(int index, int dir, int times);
  void resetBall();
  void updateEvent();
  void unUpdateEvent();
  void drawBallLine(NewtonBall* ball);
  NewtonBall* judgeTouchBall(float x, float y);
  void playColliSound();
  // Angle of a finger dragged from a pivot (world points): 0 straight below, positive on the
  // left, up to 90 either way; a finger above the pivot counts as level with it.
  static float dragAngle(Point pivot, Point finger);
  static Point pivotOf(int index);

  std::vector<Handle<NewtonBall>> _ballTb;
  float _initAngle = kStartAngle;
  Handle<NewtonBall> _touchBall;
  int _nums = 1;
  int _dir = 1;
  int _index = 0;
  int _soundIndex = 1;
  bool _openUpdate = false;
  // Half-swings started and knocks made since the last touch (for tests and the dump).
  int _halfSwings = 0;
  int _knocks = 0;

 private:
  NewtonBall* ball(int index) const;
  int updateId_ = 0;
};

}  // namespace town::zvhome
