// The villa's elevator between floors 2, 3 and 4: the host's set (cabin holder 51 with up to
// five riders, two door leaves, the call board and its three buttons) with the villa's
// pictures, and the floor-choice pop-up listing floors 2 to 4. Dropping a character into the
// cabin opens nothing; the call buttons ignore touches while the villa is furnished, the cabin
// and the leaves take their taps then too.
#pragma once

#include "host/popup/floor_choice_popup.h"
#include "host/s_nodes/s_elevator_set.h"

namespace town::diyvilla {

ElevatorSetValues elevatorValues();

class S_elevator : public ElevatorCar {
 public:
  S_elevator() { values = elevatorValues(); }
};

// Frames "diyvilla/static/elevator/door/<dir>000<1..5>.png".
class S_elevator_door : public ElevatorLeaf {
 public:
  S_elevator_door() { values = elevatorValues(); }
};

// Lights the current floor's button (tag = floor - 1).
class S_elevator_board : public ElevatorBoard {
 public:
  S_elevator_board() { values = elevatorValues(); }
};

class S_elevator_button : public ElevatorCallButton {
 public:
  S_elevator_button() { values = elevatorValues(); }
};

// Rows of floors 2 to 4 with the floor numbers themselves.
class PopupElevator : public FloorChoicePopup {
 public:
  PopupElevator();
};

}  // namespace town::diyvilla
