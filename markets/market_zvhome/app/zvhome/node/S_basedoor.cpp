/*
 * Opens and shuts a hinged door by swapping its picture, anchor and position. doorEvent flips
 * _status and calls openDoor or closeDoor, and both reach changeDoorStatus, which sets the look.
 * Opening is immediate, while closing runs a short action that blocks doorEvent until it ends. The
 * cabinet door adds its pictures and sounds and sends drops to the floor.
 */
#include "app/zvhome/node/S_basedoor.h"

#include "app/zvhome/node/DropPoint.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::zvhome {

// ---------------- Hinge ----------------

void HingedDoor::ctor(const Value& params) {
  S_baseDoor::ctor(params);
  // Anything other than "right" counts as left. This comes before hingeAnchor is asked for the
  // anchor.
  _dir = params.get("dir").asString("left") == "right" ? "right" : "left";
  _anchor = hingeAnchor();
  _hasAnchor = true;
  _size = 1;
  _isOpen = _status == 1;
  // An open door is no drop target, so drops can reach what lies behind it.
  _ignoreDetect = _isOpen;
}

void HingedDoor::onExitTransitionStart() {
  S_baseDoor::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["status"] = Value(_status);
}

void HingedDoor::doorEvent() {
  if (_isDoorMove) return;
  // Swaps 1 (open) and 2 (shut): 1 % 2 + 1 is 2, and 2 % 2 + 1 is 1. openDoor and closeDoor do not
  // write _status themselves.
  _status = _status % 2 + 1;
  if (LifeNode* holder = asLife(getParent())) holder->_status = _status;
  if (_status == 1)
    openDoor();
  else
    closeDoor();
}

void HingedDoor::openDoor(bool) {
  _isOpen = true;
  openStarted();
  changeDoorStatus(true);
  updateNodeData();
}

void HingedDoor::closeDoor(bool) {
  _isDoorMove = true;
  _isOpen = false;
  closeStarted();
  Handle<HingedDoor> self = snode::handleOf(this);
  // The resting scale is read first, so the squeeze to 97 percent returns to it exactly. The door
  // accepts events again after 0.06 + 0.1 + 0.05 = 0.21 seconds.
  float s = ownScale(this);
  stopActionByTag(kMoveTag);
  runAction(act::sequence({act::delay(0.06), act::fn([self] {
                             if (HingedDoor* d = self.get()) {
                               d->closeLook();
                               d->changeDoorStatus(false);
                               d->updateNodeData();
                             }
                           }),
                           act::scaleTo(0.1, s * 0.97f, s * 0.97f), act::scaleTo(0.05, s, s),
                           act::fn([self] {
                             if (HingedDoor* d = self.get()) d->_isDoorMove = false;
                           })}),
            kMoveTag);
}

void HingedDoor::changeDoorStatus(bool isOpen) {
  Point hinge = hingeAnchor();
  if (isOpen) {
    display(openPicture());
    setFlippedX(mirrorOpen());
    setScale(ownScale(this));
    setSkewX(0);
    setSkewY(0);
    setAnchorPoint(hinge);
    // Placed while the anchor is still at the hinge, so the offset counts from there; the anchor
    // then goes to the opposite edge, from x 0 to 1 for example.
    setPosition(_position.x + side() * _openOffsetP.x, _position.y + _openOffsetP.y);
    Tool.changeAnchorP(this, Point(1 - hinge.x, 0.5f));
    _ignoreDetect = true;
  } else {
    // The anchor returns to the hinge before setPosition, because _position is the hinge's place.
    Tool.changeAnchorP(this, hinge);
    display(shutPicture());
    setFlippedX(mirrorShut());
    setPosition(_position);
    _ignoreDetect = false;
  }
}

// ---------------- Cabinet door ----------------

void S_basedoor::ctor(const Value& params) {
  HingedDoor::ctor(params);
  _categoryName = "s_basedoor";
  if (params.get("prePath").isString()) _prePath = params.get("prePath").asString();
  _openOffsetP = Point(15, -9);
  // Needs _prePath, so it follows the param check.
  _imgName = shutPicture();
}

std::string S_basedoor::shutPicture() const { return joinPath(_prePath, "/1.png"); }
std::string S_basedoor::openPicture() const { return joinPath(_prePath, "/2.png"); }

void S_basedoor::loadOther() {
  if (!isLeft()) setFlippedX(true);
}

void S_basedoor::initData() {
  setLocalZOrder(1000);
  // Applies the saved state directly, without sound or squeeze.
  changeDoorStatus(_status == 1);
  updateNodeData();
}

bool S_basedoor::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  // A null or other kind of parent fails the cast, and the door places the node on the floor
  // itself.
  if (auto* holder = dynamic_cast<NodeToFloorHolder*>(getParent()))
    holder->nodeToFloor(node);
  else
    placeFloorFor(node);
  return true;
}

void S_basedoor::openEff() { soundEffect.playEffect("sfx26109032"); }
void S_basedoor::closeEff() { soundEffect.playEffect("sfx26109033"); }

void S_basedoor::openStarted() { openEff(); }

void S_basedoor::closeStarted() {
  closeEff();
  // The door takes drops from the start of closing, 0.06 seconds before changeDoorStatus would set
  // this.
  _ignoreDetect = false;
}

TOWN_PACKAGE_CLASS("zvhome", S_basedoor::kModule, S_basedoor);

}  // namespace town::zvhome
