// The mall's elevator set, the same on every floor: the host's set (cabin holder 51 with up to
// five riders, two door leaves, the call board with one button per floor) with the mall's
// pictures; putting a character into the open cabin also opens the floor-choice panel, and a
// drop it does not take falls in front of it.
#pragma once

#include "app/luxurymall/node/MallFit.h"

#include "host/s_nodes/s_elevator_set.h"

namespace town::luxurymall {

ElevatorSetValues elevatorValues();

class S_elevator : public ElevatorCar {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  S_elevator() { values = elevatorValues(); }
};

class S_elevator_door : public ElevatorLeaf {
 public:
  S_elevator_door() { values = elevatorValues(); }
};

class S_elevator_board : public ElevatorBoard {
 public:
  S_elevator_board() { values = elevatorValues(); }
};

class S_elevator_button : public ElevatorCallButton {
 public:
  S_elevator_button() { values = elevatorValues(); }
  // Full colour again (after the game comes back from the background).
  void updateEvent() { setColor(Color3(255, 255, 255)); }
};

}  // namespace town::luxurymall
