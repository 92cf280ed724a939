#include "app/luxurymall/node/S_elevator.h"

#include "app/luxurymall/scene/LuxurymallScene.h"

namespace town::luxurymall {

ElevatorSetValues elevatorValues() {
  ElevatorSetValues v;
  v.folder = "luxurymall/1/static/elevator/";
  v.bottomAt = Point(171.6f, -57.3f);
  v.riderMargin = 0;
  v.openOnRiderDrop = true;
  v.offerBelow = false;
  // The buttons' tags are the floors.
  v.buttonFloorOffset = 0;
  v.buttonsNeedPlay = false;
  v.riderSceneId = kSceneId;
  // The right leaf stands behind the cabin and, shut, behind the left leaf too: it is only a
  // picture, and the cabin or the left leaf takes every tap over it.
  v.rightLeafOnlyPicture = true;
  return v;
}

}  // namespace town::luxurymall
