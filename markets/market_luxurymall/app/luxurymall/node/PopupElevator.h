// The floor-choice panel of the mall's elevator: the host's floor choice with one button per
// floor (numbers of the floor above), the current floor marked and inert. A choice closes the
// doors, addresses the riders to that floor, scrolls the strip there and reloads the mall on
// it; a close without a choice lets the doors close 5 s later.
#pragma once

#include "host/popup/floor_choice_popup.h"

namespace town::luxurymall {

class PopupElevator : public FloorChoicePopup {
 public:
  static constexpr const char* kPlain = "common/elevator/s_frame1.png";
  static constexpr const char* kMarked = "common/elevator/s_frame2.png";
  PopupElevator();
};

}  // namespace town::luxurymall
