#include "app/diyvilla/node/S_elevator.h"

namespace town::diyvilla {

ElevatorSetValues elevatorValues() {
  ElevatorSetValues v;
  v.folder = "diyvilla/static/elevator/";
  v.bottomAt = Point(171.0f, -12);
  v.riderMargin = 20;
  v.openOnRiderDrop = false;
  v.offerBelow = true;
  v.buttonFloorOffset = 1;
  v.buttonsNeedPlay = true;
  // The cabin and the leaves do not ask whether the villa is being furnished.
  v.tapsWhileFurnishing = true;
  // The right leaf (z -9600) stands behind the cabin (z -9500) and, shut, behind the left leaf
  // (z -8999): the left leaf takes the door taps while shut, the cabin every tap while open.
  v.rightLeafOnlyPicture = true;
  // The layer's `_sceneId` (59 unless the entry names another).
  v.riderSceneId = 0;
  return v;
}

PopupElevator::PopupElevator() {
  TAG = "PopupElevator";
  values.firstFloor = 2;
  values.numberOffset = 0;
  values.rowBaseY = 40;
  values.choiceIsBusyFlag = true;
}

}  // namespace town::diyvilla
