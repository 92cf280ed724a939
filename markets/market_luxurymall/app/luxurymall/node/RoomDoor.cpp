/*
 * Swings a flap door between shut and open and keeps its room in step. A tap on the door, or on
 * the open room, reaches `touchEvent`, which flips the status and starts the swing; the swing's
 * callback then settles the picture, the room's touch state and the drop detection.
 */
#include "app/luxurymall/node/RoomDoor.h"

#include "host/services/sound.h"

namespace town::luxurymall {

void DoorRoom::onTouchBegan2(float, float, const Touches&) {
  if (RoomDoor* d = roomDoor()) d->touchEvent();
}

void DoorRoom::showDoor(bool open) {
  // Set before the hook runs, so `doorChanged` already finds the new touch state.
  _ignoreTouch = !open;
  doorChanged(open);
}

RoomDoor* DoorRoom::roomDoor() const {
  auto* d = dynamic_cast<RoomDoor*>(_door.get());
  return d && !isNodeGone(d) ? d : nullptr;
}

void RoomDoor::ctor(const Value& params) {
  StaticNode::ctor(params);
  // A value other than 2 counts as shut.
  _status = paramInt(params, "status", 1) == 2 ? 2 : 1;
  _imgName = pose(_status).picture;
}

FlapPose RoomDoor::pose(int status) const {
  const Look& l = look();
  return {l.folder + (status == 2 ? "2.png" : "1.png"), Point(0, 0.5f), status == 2 ? l.open : l.closed};
}

void RoomDoor::registerOnRoom() {
  if (DoorRoom* r = room()) r->_door = handleOf<LifeNode>(this);
}

void RoomDoor::loadOther() {
  registerOnRoom();
}

void RoomDoor::closeDoor() {
  // This sets the resting state without a swing, both at game start and when the swing ends.
  applyFlapPose(this, pose(1));
  if (DoorRoom* r = room()) r->showDoor(false);
}

void RoomDoor::openDoor() {
  applyFlapPose(this, pose(2));
  if (DoorRoom* r = room()) r->showDoor(true);
}

void RoomDoor::initData() {
  // Registered again now that every entry is built, whatever their order.
  registerOnRoom();
  if (_status == 1) {
    closeDoor();
    _ignoreDetect = false;
  } else {
    openDoor();
    _ignoreDetect = true;
  }
  updateNodeData();
}

Rect RoomDoor::getTouchBox() {
  Rect box = StaticNode::getTouchBox();
  DoorRoom* r = room();
  // The status flips before the swing, so the room's box is dropped as opening starts and added as
  // closing starts.
  if (_status == 1 && r && !isNodeGone(r)) box = box.unionWith(r->getBoundingBoxWorld());
  return box;
}

bool RoomDoor::staticJudgeNode(LifeNode* node) {
  if (!node || _status != 1) return false;
  node->placeFloor(LifeTool.getFloorPoint(node));
  return true;
}

void RoomDoor::onTouchBegan2(float, float, const Touches&) {
  // `_touchTag` stops repeated presses on the door, while `_isDoorAction` also stops taps coming
  // through the room. The swing's callback clears both.
  if (_touchTag) return;
  _touchTag = true;
  touchEvent();
}

void RoomDoor::touchEvent() {
  if (_isDoorAction) return;
  _isDoorAction = true;
  _status = _status == 1 ? 2 : 1;
  if (_status == 1) {
    soundEffect.playEffect("sfx26116007");
    closeDoorAction();
  } else {
    soundEffect.playEffect("sfx26116008");
    openDoorAction();
  }
}

void RoomDoor::openDoorAction() {
  Handle<RoomDoor> self = handleOf(this);
  flapOpen(this, pose(2), "sfx26109032", [self] {
    // The door may be gone by the time the swing ends, hence the handle.
    RoomDoor* d = self.get();
    if (!d) return;
    d->openDoor();
    d->_ignoreDetect = true;
    d->_touchTag = false;
    d->_isDoorAction = false;
    d->updateNodeData();
  });
}

void RoomDoor::closeDoorAction() {
  Handle<RoomDoor> self = handleOf(this);
  flapClose(this, pose(1), "sfx26109033", [self] {
    RoomDoor* d = self.get();
    if (!d) return;
    d->closeDoor();
    d->_ignoreDetect = false;
    d->_touchTag = false;
    d->_isDoorAction = false;
    d->updateNodeData();
  });
}

void RoomDoor::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // A door left in mid-swing saves the state it was heading for, and `initData` shows that one at
  // rest.
  setSavedParam(this, "status", _status);
}

}  // namespace town::luxurymall
