// The hospital elevator's floor-choice pop-up: the host's floor choice with one row per floor
// of the place (row centre x 142, numbers and icons of the floor above), the current floor
// marked; a choice sends the cabin's riders, rides the place past the other floors and
// re-enters the scene on the chosen floor. The home opens it over its own two floors too.
#pragma once

#include "host/popup/floor_choice_popup.h"

namespace town::hospital {

using town::ElevatorCabin;

class PopupElevator : public FloorChoicePopup {
 public:
  PopupElevator();
  void ctor(const PopupParams& params) override;
};

}  // namespace town::hospital
