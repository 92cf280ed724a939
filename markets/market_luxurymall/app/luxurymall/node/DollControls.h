// The claw machine's console (joystick and drop button), its sign that switches the bulb
// chaser and its prize door. None takes drops.
#pragma once

#include "app/luxurymall/node/TapFixture.h"

namespace town::luxurymall {

class S_doll_operator : public StaticNode {
 public:
  void ctor(const Value& params) override;
};

class S_doll_spikeboard : public StaticNode {
 public:
  void ctor(const Value& params) override;
};

// The joystick keeps every touch that begins on it; leaning to a side starts the claw's move
// that way once per change of side.
class S_doll_handspike : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void updateRotationAngle(float x, float y);
  void updateDirect(float angle);
  // One lean step: a fifth of the gap to the target, rounded down.
  static float leanStep(float rotation, float target);

  int _direct = -1;  // 1 right, 2 left, 0 released, -1 not yet touched
};

class S_doll_button : public TapFixture {
 public:
  void ctor(const Value& params) override;
  void onTapBegan() override;
  void onTapEnded() override;
  void onTap() override { buttonEvent(); }
  void buttonEvent();
};

class S_doll_sign : public TapFixture {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onExitTransitionStart() override;
  void onTap() override;
  void signEvent();
  void openSign();
  void closeSign();
  void showFace();
  Handle<Sprite> _sign;
};

class S_doll_door : public TapFixture {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onExitTransitionStart() override;
  void onTapBegan() override;
  void onTap() override { doorEvent(); }
  void doorEvent();
  void openDoorAction();
  void closeDoorAction();
  void openDoor();
  void closeDoor();
  FlapPose pose(int status) const;
};

}  // namespace town::luxurymall
