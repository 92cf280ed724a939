/*
 * Fills the value sets that set the hotel's elevator, floor-choice pop-up and stairs apart from
 * the host's. The elevator car and its call button both take elevatorValues() in their
 * constructors, so a change there reaches both. The stairs' pictures come from the diyrestaurant
 * folder.
 */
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

namespace town::diyhotel {

WalkingStairsValues stairsValues() {
  WalkingStairsValues v;
  const std::string f = "diyrestaurant/static/stair/";
  v.pictures = {{f + "1.png", {171.5f, 650}, {0.5f, 1}, 0},
                {f + "3.png", {171.7f, 649.6f}, {0.5f, 1}, 500},
                {f + "2.png", {279.9f, 90.3f}, {0.5f, 0.5f}, 999},
                {f + "4.png", {172.2f, 651.7f}, {0.5f, 1}, 999}};
  // The twelve steps swing right, then left, then right again while y always rises; added up they
  // come to (60, 555).
  v.hops = {{30, 30}, {30, 30}, {40, 40},  {25, 40}, {-40, 40}, {-45, 40},
            {-45, 45}, {-30, 50}, {15, 60}, {30, 60}, {30, 60},  {20, 60}};
  v.writeSceneId = true;
  return v;
}

}  // namespace town::diyhotel
