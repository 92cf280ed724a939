#include "app/diyhotel/node/S_elevator.h"

namespace town::diyhotel {

ElevatorSetValues elevatorValues() {
  ElevatorSetValues v;
  v.folder = "diyhotel/static/elevator/";
  v.hasPlate = false;
  v.cabinDoor = "common/elevator/door";
  v.cabinDoorAt = Point(174.5f, 0);
  v.riderMargin = 20;
  v.openOnRiderDrop = false;
  v.offerBelow = true;
  // The buttons' tags are their floors.
  v.buttonFloorOffset = 0;
  v.buttonsNeedPlay = true;
  v.riderSceneId = 0;
  return v;
}

PopupElevator::PopupElevator() {
  TAG = "PopupElevator";
  values.firstFloor = 1;
  values.numberOffset = 1;
  values.rowBaseY = 40;
  values.arrowPrefix = "common/elevator/arrow";
  values.arrowAt = Point(60, 40);
  values.choiceIsBusyFlag = true;
  values.unbindOnChoice = true;
}

}  // namespace town::diyhotel
