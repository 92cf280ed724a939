// The hotel's elevator on every floor: the host's five-rider cabin (holder 51) with its own
// door picture and no leaves, a call button that opens the same floor choice in play mode,
// and the floor-choice pop-up listing floors 1 to 3 (numbers of the floor above, hidden arrows).
// The hotel's wall camera and top lamp are the host's with the hotel's pictures.
#pragma once

#include "host/popup/floor_choice_popup.h"
#include "host/s_nodes/s_camera_lamp.h"
#include "host/s_nodes/s_elevator_set.h"

namespace town::diyhotel {

ElevatorSetValues elevatorValues();

class S_elevator : public ElevatorCar {
 public:
  S_elevator() { values = elevatorValues(); }
};

// `tag` is its floor; `arriveFloor` (the neighbouring floors) is kept and has no effect.
class S_elevatorButton : public ElevatorCallButton {
 public:
  S_elevatorButton() { values = elevatorValues(); }
  void ctor(const Value& params) override {
    ElevatorCallButton::ctor(params);
    _arriveFloor = params.get("arriveFloor");
  }
  Value _arriveFloor;
};

class PopupElevator : public FloorChoicePopup {
 public:
  PopupElevator();
};

// The camera on floor 1: its touch mask is the hotel's S_normal.
class S_camera : public WallCamera {
 public:
  S_camera() {
    _folder = "diyhotel/static/camera/";
    _maskModule = "app.diyhotel.node.S_normal";
  }
};

// The ceiling lamp (declared as S_lamp, found by its module S_toplamp).
class S_toplamp : public TopLamp {
 public:
  S_toplamp() { _folder = "diyhotel/static/toplamp/"; }
};

}  // namespace town::diyhotel

#include "host/s_nodes/s_walking_stairs.h"

namespace town::diyhotel {

// The walking stairs between floors 1 and 2 (no hotel table places them): the host's with the
// shared stair pictures; the hand-over also names the hotel's scene, whose floors are
// separate entries.
WalkingStairsValues stairsValues();

class S_stairs : public WalkingStairs {
 public:
  S_stairs() { values = stairsValues(); }
};

}  // namespace town::diyhotel
