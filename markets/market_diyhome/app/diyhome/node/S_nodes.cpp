/*
 * Gives the home's nodes their pictures, touch behaviour and stored state. The door and the light
 * sign react at touch-down and then pass each touch phase to the main layer, so the strip can
 * still be dragged from them. Each has a busy flag that drops taps while its short action runs,
 * and the action's last step clears it through a handle in case the node has gone. The door saves
 * its state at each flip, the sign on leaving. The views just choose a picture.
 */
#include "app/diyhome/node/S_nodes.h"

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/services/sound.h"

namespace town::diyhome {

WalkingStairsValues stairsValues() {
  WalkingStairsValues v;
  const std::string f = "diyhome/static/stair/";
  v.pictures = {{f + "1.png", {171.5f, 650}, {0.5f, 1}, 0},
                {f + "2.png", {62.2f, 102.2f}, {0.5f, 0.5f}, 999},
                {f + "3.png", {171.5f, 650}, {0.5f, 1}, 500},
                {f + "4.png", {171.5f, 650}, {0.5f, 1}, 999},
                {f + "shadow.png", {160, 57}, {0.5f, 0.5f}, -1}};
  v.startUp = {210, -30};
  v.startDown = {195, 520};
  // The hops add up to (-15, 550), which leads from `startUp` (210, -30) exactly to `startDown`
  // (195, 520). Changing a hop or an end point means adjusting the others so that the sum still
  // fits.
  v.hops = {{-20, 60}, {-30, 55}, {-40, 40}, {-25, 40}, {50, 40}, {60, 40},
            {40, 45},  {5, 50},   {-15, 60}, {-20, 60}, {-20, 60}};
  v.landUpY = 10;
  v.landDownY = -10;
  v.thingFall = false;
  v.haloPositions = {{200, 325}, {102, 595}};
  v.zeroStripOnFloor1 = true;
  return v;
}

namespace {
// Phase 0 is begin, 1 is move and any other value is end. With no main layer the touch is dropped.
void touchOn(LifeNode* n, int phase, float x, float y, const Touches& t) {
  BaseMainLayer* l = LifeTool.layer();
  if (!l) return;
  if (phase == 0) l->touchSuperRootNodeBegin(x, y, t, n);
  else if (phase == 1) l->touchSuperRootNodeMove(x, y, t, n);
  else l->touchSuperRootNodeEnd(x, y, t, n);
}
}  // namespace

// ---------------- Front door ----------------

void S_home_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_home_door";
  // Any stored value but 2 counts as closed. The state must stay 1 or 2, since it names the
  // picture file and `doorEvent` flips between just these two.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _imgNamePre = params.get("imgNamePre").asString("diyhome/static/door/1/");
  _imgPath = _imgNamePre + std::to_string(_status) + ".png";
  _isFilpX = params.get("isFilpX").truthy();
  _anchor = _isFilpX ? Point(1, 0.5f) : Point(0, 0.5f);
  _hasAnchor = true;
  _ignoreDetect = true;
}

void S_home_door::loadOther() {
  setContentSize(Size(kWidth, kHeight));
  auto leaf = Sprite::create(_imgPath);
  leaf->setAnchorPoint(_isFilpX ? Point(1, 0.5f) : Point(0, 0.5f));
  leaf->setFlippedX(_isFilpX);
  // The leaf is placed closed whatever the state; `initData` moves it for an open door. On a
  // mirrored door `side` turns x -2 into 182 and the hinges' x 1 into 179.
  leaf->setPosition(side(_closePos));
  leaf->to(this, 50);
  _door = leaf;
  _jointTb.clear();
  for (float y : {45.f, 95.f}) {
    auto hinge = Sprite::create("diyhome/static/door/1/3.png");
    hinge->setFlippedX(_isFilpX);
    hinge->setPosition(side(Point(1, y)));
    hinge->to(this, -1);
    _jointTb.push_back(hinge);
  }
}

void S_home_door::setHinges(int z) {
  for (auto& h : _jointTb)
    if (Sprite* s = h.get()) s->setLocalZOrder(z);
}

// Needs the leaf and hinges from `loadOther`. The open picture was already chosen in `ctor`, so
// what remains is raising the leaf from y 75 to 92 and bringing the hinges from behind it (-1) to
// the front (99, the leaf being at 50).
void S_home_door::initData() {
  if (_status != 2) return;
  if (Sprite* d = _door.get()) d->setPosition(side(_openPos));
  setHinges(99);
}

void S_home_door::onTouchBegan2(float x, float y, const Touches& t) {
  doorEvent();
  touchOn(this, 0, x, y, t);
}
void S_home_door::onTouchMoved2(float x, float y, const Touches& t) { touchOn(this, 1, x, y, t); }
void S_home_door::onTouchEnded2(float x, float y, const Touches& t) { touchOn(this, 2, x, y, t); }

void S_home_door::doorEvent() {
  if (_isDoorMove) return;
  _isDoorMove = true;
  // Turns 1 into 2 and 2 into 1. The busy flag is already set here, so both branches must see to
  // clearing it, or the door would ignore later taps.
  _status = _status % 2 + 1;
  if (_status == 1) closeDoor();
  else openDoor();
  LifeTool.saveNodeInfo(this, "status", Value(_status));
}

void S_home_door::openDoor() {
  soundEffect.playEffect("sfx26109032");
  if (Sprite* d = _door.get()) {
    d->setPosition(side(_openPos));
    d->display(_imgNamePre + "2.png");
  }
  _isDoorMove = false;
  setHinges(99);
}

void S_home_door::closeDoor() {
  soundEffect.playEffect("sfx26109033");
  Sprite* d = _door.get();
  if (!d) {
    // With no leaf there is no action to clear the flag, so it is cleared here.
    _isDoorMove = false;
    return;
  }
  d->display(_imgNamePre + "1.png");
  d->setPosition(side(_closePos));
  setHinges(-1);
  Handle<S_home_door> h(std::static_pointer_cast<S_home_door>(self()));
  // The shrink is relative but the return is to an absolute scale of 1, so repeated closing cannot
  // leave the leaf slightly smaller.
  d->runAction(act::sequence({act::scaleBy(0.1, 0.97f, 0.97f), act::scaleTo(0.05, 1, 1), act::fn([h] {
                                if (S_home_door* door = h.get()) door->_isDoorMove = false;
                              })}));
}

// ---------------- Light sign ----------------

void S_lightPlate::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_lightPlate";
  _ignoreDetect = true;
  _openTag = params.get("openTag").asInt(1);
  _imgName = "diyhome/static/plate/1.png";
}

void S_lightPlate::onTouchBegan2(float x, float y, const Touches& t) {
  lampEvent();
  touchOn(this, 0, x, y, t);
}
void S_lightPlate::onTouchMoved2(float x, float y, const Touches& t) { touchOn(this, 1, x, y, t); }
void S_lightPlate::onTouchEnded2(float x, float y, const Touches& t) { touchOn(this, 2, x, y, t); }

void S_lightPlate::lampEvent() {
  if (_lampAct) return;
  _lampAct = true;
  Handle<S_lightPlate> h(std::static_pointer_cast<S_lightPlate>(self()));
  // The way back aims at `_position` as read before the dip begins, not at an offset from the
  // lowered place. The busy flag keeps a second tap from building another action half way down.
  runAction(act::sequence({act::moveBy(0.1, Point(0, -5)), act::moveTo(0.1, _position), act::fn([h] {
                             if (S_lightPlate* s = h.get()) s->_lampAct = false;
                           })}));
}

void S_lightPlate::onExitTransitionStart() {
  if (_myInfo.isTable()) {
    // A node stored without parameters gets an empty table first, so the tag has somewhere to go.
    if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
    _myInfo["params"]["openTag"] = _openTag;
  }
}

// ---------------- Views ----------------

void S_view::ctor(const Value& params) {
  StaticNode::ctor(params);
  _ignoreDetect = true;
  _ignoreTouch = true;
  // `picture` is read here once, so a derived class must set it before calling this method, as the
  // door view and the window do. Tag 2, for example, gives door_out/2.png.
  _imgName = picture;
}

void S_door_out::ctor(const Value& params) {
  picture = "diyhome/static/door_out/" + std::to_string(params.get("tag").asInt(1)) + ".png";
  S_view::ctor(params);
  _categoryName = "s_door_out";
}

void S_window::ctor(const Value& params) {
  picture = "diyhome/static/window/1.png";
  S_view::ctor(params);
  _categoryName = "s_window";
}

}  // namespace town::diyhome
