/*
 * Runs a recess behind a roller door that holds props and roles while it is open. The handle is
 * the one part that is animated; a per-frame follower, updateMoveEvent, derives the roller's
 * length and the spike's height from it. A separate mask node in the parent takes over taps and
 * drops while the door is shut or moving. doorEvent is the entry for taps and starts closeDoor or
 * openDoor, whose end callbacks stop the follower and release the door.
 */
#include "app/zvhome/node/S_grocery_room.h"

#include <algorithm>
#include <cmath>

#include "app/zvhome/node/DropPoint.h"
#include "app/zvhome/node/S_normal.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::zvhome {

void S_grocery_room::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = TAG;
  if (_imgName.empty()) _imgName = "zvhome/1/static/door2/1.png";
  // A missing value means open, so only a value that is present and false starts the room shut.
  _isOpen = params.get("isOpen").isNil() ? true : params.get("isOpen").truthy();
  _canPlaceRole = true;
}

void S_grocery_room::onRender() {
  StaticNode::onRender();
  publishOnLayer("_groceryRoom", this);
}

void S_grocery_room::loadOther() {
  // The door frame stands in front of the recess and its contents, in the parent.
  if (Node* parent = getParent())
    addPicture(parent, "zvhome/1/static/door2/2.png", Point(_position.x, _position.y - 11),
               getLocalZOrder() + 2, Point(0.5f, 0));
  // Must run before the handle and the spike are made, because it sets the _initOffset at which
  // both are placed.
  loadClip();
  float w = getContentSize().width;
  auto hold = addPicture(this, "zvhome/1/static/door2/4.png", Point(w / 2, _initOffset), 9999,
                         Point(0.5f, 0));
  // The open door's handle is stretched to 1.5; closeDoor brings it back to 1 and openDoor
  // stretches it again.
  hold->setScaleY(1.5f);
  _hold = Handle<Sprite>(hold);
  // The zero point from which updateMoveEvent measures how far the door has been pulled.
  _holdInitY = _initOffset;
  _spike = Handle<Sprite>(addPicture(this, "zvhome/1/static/door2/5.png", Point(w / 2, _initOffset),
                                     9999, Point(0.5f, 1)));
  loadMask();
}

void S_grocery_room::loadClip() {
  float w = getContentSize().width;
  auto roller = addPicture(this, "zvhome/1/static/door2/3.png", Point(w / 2, kRollerTop), 9998,
                           Point(0.5f, 1));
  _door = Handle<Sprite>(roller);
  setShowRect(0);
  // The roller hangs from its top edge, so its lower edge when rolled up is the top minus the
  // rolled-up length.
  _initOffset = kRollerTop - kRolledUpLength;
}

// Changes the roller's length by cropping its picture instead of scaling it, so the pattern isn't
// squeezed. The clamp matters because the backout easing runs past its target and could ask for
// more than the picture holds.
void S_grocery_room::setShowRect(float offset) {
  Sprite* roller = _door.get();
  if (!roller || !roller->getTexture()) return;
  float texW = roller->getTexture()->size().width;
  float texH = roller->getTexture()->size().height;
  float h = std::clamp(kRolledUpLength + offset, 0.0f, texH);
  roller->setTextureRect(Rect(0, 0, texW, h));
}

float S_grocery_room::shownLength() const {
  Sprite* roller = _door.get();
  return roller ? roller->getTextureRect().size.height : 0;
}

void S_grocery_room::loadMask() {
  Node* parent = getParent();
  if (!parent) return;
  Value params = Value::object({{"position", Value(_position)},
                                {"contentSize", Value(getContentSize())},
                                {"name", Value("mask")}});
  // One above the room and one below the door frame, which loadOther places at two above, so the
  // mask covers the contents but not the frame.
  auto mask = S_normal::create(params, parent, getLocalZOrder() + 1);
  mask->setAnchorPoint(getAnchorPoint());
  mask->updateNodeData();
  Handle<S_grocery_room> self = snode::handleOf(this);
  // Props dropped on the shut door go to the floor and count as handled; a node already gone is
  // refused.
  mask->onDrop = [](LifeNode* node) {
    if (isNodeGone(node)) return false;
    node->placeFloor();
    return true;
  };
  // The mask lives in the parent and may outlast the room, hence the handle instead of a plain
  // pointer.
  mask->onTap = [self](float, float, const Touches&) {
    if (auto* room = self.get()) room->doorEvent();
  };
  _mask = Handle<S_normal>(mask);
}

void S_grocery_room::setMaskActive(bool active) {
  if (S_normal* mask = _mask.get()) {
    // Both switch together: an inactive mask must let taps as well as drops through to the recess.
    mask->_ignoreTouch = !active;
    mask->_ignoreDetect = !active;
  }
}

void S_grocery_room::initData() {
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (!l || l->_myType.empty() || l->_myType == "StaticNode") continue;
    // Contents are scaled again from their own size with one factor for roles and another for
    // everything else, the same factors staticJudgeNode uses for a drop.
    float s = isRole(l) ? _roleInsideSize : _otherInsideSize;
    l->setScale(relativeScale(this, s * l->_size));
  }
  if (!_isOpen) {
    if (Sprite* hold = _hold.get()) {
      // Puts the handle straight at the place where closeDoor's slide ends, without animation or
      // sound. An open room needs no such step, as loadOther builds it open.
      hold->setPositionY(_initOffset - _offset);
      hold->setScale(1, 1);
    }
    updateMoveEvent();
    setMaskActive(true);
  } else {
    setMaskActive(false);
  }
}

void S_grocery_room::updateMoveEvent() {
  Sprite* hold = _hold.get();
  if (!hold) return;
  // A handle 50 below its starting place gives an offset of 50, so the roller shows 50 more than
  // when rolled up.
  setShowRect(_holdInitY - hold->getPositionY());
  if (Sprite* spike = _spike.get()) spike->setPositionY(hold->getPositionY());
}

void S_grocery_room::loadUpdateMove() {
  // Drops an earlier follower first, so no second one is left running without its id.
  closeIpdateMove();
  Handle<S_grocery_room> self = snode::handleOf(this);
  _followId = scheduleUpdate(
      [self](float) {
        if (auto* room = self.get()) room->updateMoveEvent();
      },
      1);
}

void S_grocery_room::closeIpdateMove() {
  if (_followId) unschedule(_followId);
  _followId = 0;
}

// Swings out in shrinking steps for 1.1 s, longer than the 0.5 s door slide, and ends at 0 so the
// spike hangs straight again.
void S_grocery_room::spikeShake() {
  Sprite* spike = _spike.get();
  if (!spike) return;
  spike->stopAllActions();
  spike->runAction(
      act::sequence({act::rotateTo(0.2, -10), act::rotateTo(0.2, 10), act::rotateTo(0.2, -5),
                     act::rotateTo(0.2, 5), act::rotateTo(0.1, -3), act::rotateTo(0.1, 3),
                     act::rotateTo(0.1, 0)}));
}

void S_grocery_room::doorEvent() {
  // The guard sits here and not in openDoor or closeDoor, so code calling those directly has to
  // make sure the door is at rest.
  if (_isDoorMove) return;
  if (_isOpen)
    closeDoor();
  else
    openDoor();
}

void S_grocery_room::closeDoor(std::function<void()> callBack) {
  soundEffect.playEffect("sfx26116015");
  // Active from the start of closing, while openDoor lifts it only at the end, so the contents
  // can't be reached through a moving door.
  setMaskActive(true);
  _isDoorMove = true;
  _isOpen = false;
  loadUpdateMove();
  Handle<S_grocery_room> self = snode::handleOf(this);
  if (Sprite* hold = _hold.get()) {
    hold->stopActionByTag(kMoveTag);
    hold->runAction(
        act::sequence({act::spawn({act::ease(act::scaleTo(0.5, 1, 1), "backout"),
                                   act::ease(act::moveBy(0.5, Point(0, -_offset)), "backout")}),
                       act::fn([self, callBack] {
                         S_grocery_room* room = self.get();
                         if (!room) return;
                         // A last update before the follower stops, so the roller and spike match
                         // the handle's final place.
                         room->updateMoveEvent();
                         room->closeIpdateMove();
                         room->_isDoorMove = false;
                         if (callBack) callBack();
                       })}),
        kMoveTag);
  }
  spikeShake();
}

void S_grocery_room::openDoor(std::function<void()> callBack) {
  soundEffect.playEffect("sfx26116014");
  _isDoorMove = true;
  _isOpen = true;
  loadUpdateMove();
  Handle<S_grocery_room> self = snode::handleOf(this);
  if (Sprite* hold = _hold.get()) {
    hold->stopActionByTag(kMoveTag);
    hold->runAction(
        act::sequence({act::spawn({act::ease(act::scaleTo(0.5, 1, 1.5f), "backout"),
                                   act::ease(act::moveBy(0.5, Point(0, _offset)), "backout")}),
                       act::fn([self, callBack] {
                         S_grocery_room* room = self.get();
                         if (!room) return;
                         room->setMaskActive(false);
                         room->updateMoveEvent();
                         room->closeIpdateMove();
                         room->_isDoorMove = false;
                         if (callBack) callBack();
                       })}),
        kMoveTag);
  }
  spikeShake();
}

void S_grocery_room::onTouchBegan2(float x, float y, const Touches&) {
  Sprite* roller = _door.get();
  Sprite* spike = _spike.get();
  // Taps on transparent parts of the roller picture are ignored.
  if (!roller || TH.isTouchAlpha(roller, x, y)) return;
  // Only taps above the spike's top work the door here. Without a spike the limit drops far below
  // the screen, so any height passes.
  float spikeTop = spike ? spike->getBoundingBoxWorld().getMaxY() : -1e9f;
  if (y > spikeTop) doorEvent();
}

bool S_grocery_room::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  DropBox b = dropBox(node, this);
  float s = isRole(node) ? _roleInsideSize : _otherInsideSize;
  Rect box = node->getInteractiveBox();
  // Distance between the two bottom edges as a share of the node's height: 20 off at a height of
  // 100 gives 0.2 and is near enough, even with the drop point at or below 0. A node without
  // height gets 1, so its drop point alone decides.
  float r = box.size.height > 0
                ? std::fabs(box.getMinY() - getBoundingBoxWorld().getMinY()) / box.size.height
                : 1;
  if (_isOpen && (b.p.y > 0 || r < 0.25f) && below(b.w * s, 160) && below(b.h * s, 270)) {
    // Keeps the whole scaled width inside the recess: a node 40 wide after scaling may stand from
    // x 30 to 144. Its height is held between 7 and 35.
    Tool.limitNodePos(b.p, 10 + b.w * s / 2, 164 - b.w * s / 2, 7, 35);
    InsidePlace how;
    how.factor = s;
    placeInside(node, this, b.p, how);
    return true;
  }
  // Whatever the recess can't take goes to the floor, and the drop still counts as handled.
  placeFloorFor(node);
  return true;
}

void S_grocery_room::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  closeIpdateMove();
  // Written under the key that ctor reads, so the door comes back as it was left. The status
  // changes when a slide starts, so leaving during one keeps the new state.
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = Value(_isOpen);
}

static PackageClassRegistrar groceryRoomRegistrar(
    "zvhome", S_grocery_room::kModule,
    [] { return std::static_pointer_cast<Node>(std::make_shared<S_grocery_room>()); },
    S_grocery_room::TAG);

}  // namespace town::zvhome
