/*
 * A tap flips _status between 1 and 2, changes the leaf to match and then saves the new status.
 * Opening is done within the call, while closing runs as a short action; _isDoorMove stays set
 * until the leaf has settled, and taps in between are dropped.
 */
#include "app/christmashouse/node/S_home_door.h"

#include "app/christmashouse/node/ChristmasNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town::christmashouse {

void S_home_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_home_door";
  // Any value other than 2 counts as closed, so _status is 1 or 2 and can serve as the number in
  // the leaf's picture name.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  if (params.get("imgNamePre").isString()) _imgNamePre = params.get("imgNamePre").asString();
  _isFilpX = params.get("isFilpX").truthy();
  _openPos = snode::paramPoint(params, "openPos", _closePos);
  _anchor = Point(1, 0.5f);
  _hasAnchor = true;
}

void S_home_door::loadOther() {
  setContentSize(Size(293, 380));
  auto leaf = snode::addPicture(this, _imgNamePre + std::to_string(_status) + ".png", _closePos, 50, {1, 0.5f});
  _door = Handle<Sprite>(leaf);
  snode::addPicture(this, _imgNamePre + "3.png", {185.0f, 294.0f}, 50);
}

// loadOther has already chosen the leaf picture from _status; a door found open still needs its
// place and depth.
void S_home_door::initData() {
  if (_isFilpX) setFlippedX(true);
  if (_status == 2) {
    if (auto* d = _door.get()) d->setPosition(_openPos);
    setLocalZOrder(kFoundOpenZ);
  }
}

void S_home_door::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

void S_home_door::doorEvent() {
  if (_isDoorMove) return;
  _isDoorMove = true;
  _status = _status == 1 ? 2 : 1;
  if (_status == 1)
    closeDoor();
  else
    openDoor();
  saveStatus(this, _status);
}

void S_home_door::openDoor() {
  soundEffect.playEffect("sfx26109032");
  if (auto* d = _door.get()) {
    d->setPosition(_openPos);
    d->display(_imgNamePre + "2.png");
  }
  setLocalZOrder(kOpenedZ);
  _isDoorMove = false;
}

void S_home_door::closeDoor() {
  soundEffect.playEffect("sfx26109033");
  float s = relativeScale(getParent(), _size);
  // scaleBy shrinks from the present scale, but scaleTo ends on the computed s, so repeated
  // closings cannot make the door drift smaller. Taps are refused for about 0.17 s.
  runAction(act::sequence({act::delay(1 / 60.0), act::fn([this] {
                             setLocalZOrder(kClosedZ);
                             if (auto* d = _door.get()) {
                               d->display(_imgNamePre + "1.png");
                               d->setPosition(_closePos);
                             }
                           }),
                           act::scaleBy(0.1, 0.97f, 0.97f), act::scaleTo(0.05, s, s),
                           act::fn([this] { _isDoorMove = false; })}));
}

TOWN_PACKAGE_CLASS("christmashouse", S_home_door::kModule, S_home_door);

}  // namespace town::christmashouse
