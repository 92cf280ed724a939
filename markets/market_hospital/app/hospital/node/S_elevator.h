// The elevator cabin of a hospital floor, on the host's door base: two sliding leaves in a
// 410-wide window, an invisible mask in front while they are shut, an automatic close 5 s
// after opening, up to five riders, the ride (riders filed for the other floor) and the
// arrival (riders step out).
#pragma once

#include "app/hospital/node/PopupElevator.h"
#include "host/s_nodes/s_base_door.h"

namespace town::hospital {

class S_normal;

class S_elevator : public S_baseDoor, public ElevatorCabin {
 public:
  static constexpr int kHolderId = 50;
  static constexpr int kMaxLoad = 5;
  static constexpr float kWindowWidth = 410;
  static constexpr float kAutoCloseSeconds = 5;
  static constexpr float kRideMarkSeconds = 1;
  static constexpr float kArrivalSeconds = 0.8f;
  static constexpr float kRiderScale = 0.85f;

  // Fields, then holder 50 of the main layer.
  void ctor(const Value& params) override;
  // Picture and loadOther, the leaves, then the entrance halo.
  void onRender() override;
  // Registers `_elevator`; the frame and the floor number.
  void loadOther() override;
  void loadDoor();
  // The mask; the arrival when the scene was entered by a ride, else shut.
  void initData() override;

  void doorEvent() override;
  // Stops a pending close and opens the floor-choice pop-up.
  void nextStep(LifeNode* role = nullptr) override;
  // Every opening starts the automatic close (the argument changes nothing).
  void openDoor(bool noAuto = false) override;
  void closeDoor(bool noSnd = false) override;
  void autoCloseAction() override;
  void roleChangeFloor(int index) override;
  void arriveFloor();
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchEnded(LifeNode* node, const Touches& t) override;

  bool autoClosePending() const { return _autoAct; }

  Handle<S_normal> _mask;
  bool _autoAct = false;
  bool _canPut = false;

 private:
  static constexpr int kAutoCloseTag = 0x5e01;
  void cancelAutoClose();
  void setMaskActive(bool active);
};

}  // namespace town::hospital
