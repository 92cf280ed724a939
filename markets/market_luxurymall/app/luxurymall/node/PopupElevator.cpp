#include "app/luxurymall/node/PopupElevator.h"

namespace town::luxurymall {

PopupElevator::PopupElevator() {
  TAG = "PopupElevator";
  values.firstFloor = 1;
  values.numberOffset = 1;
  // The base's busy flag stays the base's; the choice has a flag of its own.
  values.choiceIsBusyFlag = false;
  values.unbindOnChoice = true;
}

}  // namespace town::luxurymall
