/*
 * Turns touches on the console into calls on the claw, and taps on the sign into calls on the
 * machine's bulbs. Claw and machine are looked up through the main layer at each use, so a control
 * does nothing to them when they are absent. `_isClampping` on the claw is the shared lock: from
 * the press of the button until the claw lets go at the left end, joystick and button leave it
 * alone. The sign and the prize door keep a status of 1 or 2 that is saved on exit.
 */
#include "app/luxurymall/node/DollControls.h"

#include <cmath>

#include "app/luxurymall/layer/MainLayer.h"
#include "app/luxurymall/node/DollMachine.h"
#include "host/package.h"
#include "host/services/sound.h"

namespace town::luxurymall {

namespace {

const std::string kDir = "luxurymall/1/static/dollmachine/";

// Null when there is no layer or no live claw. Callers must test the result and must not keep it.
Clamp* liveClamp() {
  MainLayer* l = mallLayer();
  return l ? l->clamp() : nullptr;
}

S_doll_machine* liveMachine() {
  MainLayer* l = mallLayer();
  return l ? l->dollMachine() : nullptr;
}

}  // namespace

void S_doll_operator::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_doll_operator";
  _imgName = kDir + "operator.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_doll_spikeboard::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_doll_spikeboard";
  _imgName = kDir + "handspike.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

// ---------------- Joystick ----------------

void S_doll_handspike::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_doll_handspike";
  _imgName.clear();
  _contentSize = Size(52, 70);
  _ignoreDetect = true;
}

void S_doll_handspike::loadOther() {
  setContentSize(Size(52, 70));
  Sprite::create(kDir + "spikecircle.png")->p(26, 7.1f)->to(this, 0);
  auto lever = Sprite::create(kDir + "spike.png");
  lever->setAnchorPoint({0.5f, 0});
  lever->p(26, 3.6f)->to(this, 1);
}

// Rounding down makes the two sides differ. Towards 30 the lean runs 0, 6, 10, 14 and so on, and
// stops at 26, where a fifth of the remaining 4 rounds to 0. Towards -30 it runs 0, -6, -11, -15
// and does reach -30, since a gap of -1 still gives a step of -1.
float S_doll_handspike::leanStep(float rotation, float target) {
  return rotation + float(std::floor(double(target - rotation) / 5.0));
}

void S_doll_handspike::onTouchBegan2(float x, float y, const Touches&) { updateRotationAngle(x, y); }
void S_doll_handspike::onTouchMoved2(float x, float y, const Touches&) { updateRotationAngle(x, y); }

void S_doll_handspike::onTouchEnded2(float, float, const Touches&) {
  setRotation(0);
  _direct = 0;
  Clamp* c = liveClamp();
  // During a grab the claw moves by itself, and `stopMoveClamp` here would halt its descent or
  // rise.
  if (c && !c->_isClampping) c->stopMoveClamp();
}

void S_doll_handspike::updateRotationAngle(float x, float) {
  Node* parent = getParent();
  // The pivot is compared in world space because the touch x is. A touch exactly on the pivot
  // counts as left.
  float sx = parent ? parent->convertToWorldSpace(getPosition()).x : getPositionX();
  float target = x > sx ? 30.0f : -30.0f;
  updateDirect(target);
  setRotation(leanStep(getRotation(), target));
}

void S_doll_handspike::updateDirect(float angle) {
  Clamp* c = liveClamp();
  // Leaves `_direct` unchanged while the claw is busy, so a side first chosen during a grab takes
  // effect with the next touch move after it.
  if (!c || c->_isClampping) return;
  if (angle > 0) {
    if (_direct == 1) return;
    _direct = 1;
    soundEffect.playEffect("sfx26104092");
    c->moveToRight();
  } else {
    if (_direct == 2) return;
    _direct = 2;
    soundEffect.playEffect("sfx26104091");
    c->moveToLeft();
  }
}

// ---------------- Button ----------------

void S_doll_button::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_doll_button";
  _imgName = kDir + "button1.png";
  _ignoreDetect = true;
}

void S_doll_button::onTapBegan() {
  soundEffect.playEffect("17901001");
  display(kDir + "button2.png");
}

void S_doll_button::onTapEnded() { display(kDir + "button1.png"); }

void S_doll_button::buttonEvent() {
  // Cleared before the early return, so a press ignored by a busy claw does not block later taps.
  _touchTag = false;
  Clamp* c = liveClamp();
  if (!c || c->_isClampping) return;
  soundEffect.playEffect("sfx26104090");
  // The jaws must be opening before the descent starts, so that they can pass around a doll. This
  // call leaves the flags alone; `moveToBottom` sets the lock.
  c->openClamp();
  c->moveToBottom();
}

// ---------------- Sign ----------------

void S_doll_sign::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_doll_sign";
  _imgName = kDir + "signborder.png";
  _status = paramInt(params, "status", 1) == 2 ? 2 : 1;
  _ignoreDetect = true;
}

void S_doll_sign::loadOther() {
  auto face = Sprite::create(kDir + "sign1.png");
  face->p(91.9f, 37.6f)->to(this, 1);
  _sign = face;
}

void S_doll_sign::showFace() {
  if (Sprite* f = _sign.get()) f->display(kDir + "sign" + std::to_string(_status) + ".png");
}

// The face is created with picture 1, so a sign saved as 2 needs `showFace` here. Bulbs and sound
// then follow the saved status as they would after a tap.
void S_doll_sign::initData() {
  showFace();
  if (_status == 1)
    openSign();
  else
    closeSign();
}

void S_doll_sign::onTap() {
  signEvent();
  _touchTag = false;
}

void S_doll_sign::signEvent() {
  _status = _status == 1 ? 2 : 1;
  showFace();
  if (_status == 1)
    openSign();
  else
    closeSign();
}

void S_doll_sign::openSign() {
  soundEffect.playEffect("sfx26104119");
  if (S_doll_machine* m = liveMachine()) m->lightTwinkle();
}

void S_doll_sign::closeSign() {
  soundEffect.playEffect("sfx26104114");
  if (S_doll_machine* m = liveMachine()) m->stopLightTwinkle();
}

void S_doll_sign::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "status", _status);
}

// ---------------- Prize door ----------------

void S_doll_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_doll_door";
  _status = paramInt(params, "status", 1) == 2 ? 2 : 1;
  _imgName = pose(_status).picture;
  _ignoreDetect = true;
}

// The flap is held by its top left corner and keeps its own `_position` in both poses; only the
// picture changes.
FlapPose S_doll_door::pose(int status) const {
  return {kDir + "door" + std::to_string(status == 2 ? 2 : 1) + ".png", Point(0, 1), _position};
}

void S_doll_door::loadOther() {
  if (MainLayer* l = mallLayer()) l->_dollDoor = handleOf<LifeNode>(this);
}

void S_doll_door::onTapBegan() { soundEffect.playEffect("17901001"); }

// `_touchTag` stays set while the flap moves and is cleared by the callback of the animation. The
// status changes first, so an exit halfway saves the new one.
void S_doll_door::doorEvent() {
  _touchTag = true;
  _status = _status == 1 ? 2 : 1;
  if (_status == 1)
    closeDoorAction();
  else
    openDoorAction();
}

// Puts the open pose in place at once, without animation or sound; `closeDoor` does the same for
// the shut pose.
void S_doll_door::openDoor() {
  applyFlapPose(this, pose(2));
  updateNodeData();
}

void S_doll_door::closeDoor() {
  applyFlapPose(this, pose(1));
  updateNodeData();
}

void S_doll_door::openDoorAction() {
  // The callback holds a handle because the door may be gone when the flap has finished.
  Handle<S_doll_door> self = handleOf(this);
  flapOpen(this, pose(2), "sfx26149002", [self] {
    if (S_doll_door* d = self.get()) {
      d->_touchTag = false;
      d->updateNodeData();
    }
  }, FlapFold::Up);
}

void S_doll_door::closeDoorAction() {
  Handle<S_doll_door> self = handleOf(this);
  flapClose(this, pose(1), "sfx26149001", [self] {
    if (S_doll_door* d = self.get()) {
      d->_touchTag = false;
      d->updateNodeData();
    }
  }, FlapFold::Up);
}

void S_doll_door::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "status", _status);
}

}  // namespace town::luxurymall

namespace town::luxurymall {
// Registers each class under its own name as a string; the machine itself is registered here too.
#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_doll_machine);
MALL_CLASS(S_doll_sign);
MALL_CLASS(S_doll_door);
MALL_CLASS(S_doll_operator);
MALL_CLASS(S_doll_spikeboard);
MALL_CLASS(S_doll_handspike);
MALL_CLASS(S_doll_button);
#undef MALL_CLASS
}  // namespace town::luxurymall
