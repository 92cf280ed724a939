/*
 * Builds the pieces of a doorway: two sliding leaves, a roller blind, a bell, a step and an
 * animated water picture. Settings are made in ctor, child sprites and tap areas in loadOther, and
 * the resting state in initData, which works on the sprites that loadOther made. Taps on the door
 * and the blind reach an event method that drops them during a move and otherwise opens or closes;
 * the end of the action sequence releases that lock. The blind finds the bell by the name it
 * publishes on the main layer and swings it with each move.
 */
#include "app/zvhome/node/S_door3.h"

#include <algorithm>

#include "app/zvhome/node/HomeFit.h"
#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/sound.h"

namespace town::zvhome {

namespace {

const char* kDir = "zvhome/1/static/door3/";

std::string pic(const std::string& name) { return std::string(kDir) + name; }

// A hit mask used as a tap area that never takes drops.
Handle<S_normal> tapArea(Node* parent, const char* name, Point pos, Size size, int z,
                         std::function<void()> onTap) {
  Value params = Value::object(
      {{"position", Value(pos)}, {"contentSize", Value(size)}, {"name", Value(name)}});
  auto area = S_normal::create(params, parent, z);
  area->setName(name);
  area->_ignoreDetect = true;
  area->onTap = [onTap](float, float, const Touches&) { onTap(); };
  area->updateNodeData();
  return area;
}

template <class T>
Handle<T> handleOf(T* node) {
  return Handle<T>(std::static_pointer_cast<T>(node->self()));
}

}  // namespace

void placeFloorBelowDoorway(LifeNode* node) {
  if (isNodeGone(node)) return;
  scaleToFloorSize(node);
  Point p = LifeTool.getFloorPoint(node);
  p.y -= 80;
  node->placeFloor(p);
}

// ---------------- Sliding door ----------------

void S_door3::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door3";
  _imgName = pic("3.png");
  _isOpen = paramBool(params, "isOpen", true);
  _ignoreDetect = true;
}

// The left leaf is anchored at its right edge and the right leaf at its left edge, so these are
// the inner edges: 160 to either side of the middle leaves a gap of 320. Shut, both edges stand on
// w / 2 and meet.
Point S_door3::openPoint(int side) const {
  float w = getContentSize().width;
  return Point(w / 2 + (side == 0 ? -160.f : 160.f), 0);
}

void S_door3::loadOther() {
  float w = getContentSize().width;
  // The leaves are children of this clip, which ends 214.5 from the middle, so of an open leaf at
  // most 54.5 units stay in sight.
  auto clip = ClipRectNode::create(Rect(w / 2 - 214.5f, 0, 429, 332.8f));
  addChild(clip, -1);
  _clip = clip;
  addPic(this, pic("view/12.png"), Point(360, -49), -3);
  addPic(this, pic("1.png"), Point(83, 152.3f), -1);
  addPic(this, pic("1.png"), Point(586, 152.3f), -1);
  // Index 0 must be the left leaf and 1 the right: the slide direction is derived from the index.
  _doors.clear();
  for (int side = 0; side < 2; ++side) {
    auto leaf = addPic(clip.get(), pic("2.png"), openPoint(side), -2,
                       side == 0 ? Point(1, 0) : Point(0, 0));
    leaf->setScaleX(1.07f);
    _doors.push_back(leaf);
  }
  loadMask();
}

// These two areas beside the opening are what closes an open door, since the door itself then
// ignores touches.
void S_door3::loadMask() {
  float w = getContentSize().width;
  Handle<S_door3> h = handleOf(this);
  auto tap = [h] {
    if (auto* d = h.get()) d->doorEvent();
  };
  _closeTouchAreaTb = {
      tapArea(this, "closeTouchArea", Point(w / 2 - 245, 0), Size(175, 320), 1, tap),
      tapArea(this, "closeTouchArea", Point(w / 2 + 245, 0), Size(175, 320), 1, tap)};
}

void S_door3::initData() {
  float w = getContentSize().width;
  for (int side = 0; side < 2 && side < int(_doors.size()); ++side) {
    Sprite* leaf = _doors[size_t(side)].get();
    if (!leaf) continue;
    leaf->setPosition(_isOpen ? openPoint(side) : Point(w / 2, -kOffsetY));
  }
  _ignoreTouch = _isOpen;
  _ignoreDetect = _isOpen;
}

void S_door3::doorEvent() {
  if (_isDoorMove) return;
  if (_isOpen)
    closeDoor();
  else
    openDoor();
}

// Each leaf slides out 170 and back 10, which ends on openPoint's 160: the left one goes from w /
// 2 to w / 2 - 170, then to w / 2 - 160. The moves are relative, so the leaves must start shut.
void S_door3::openDoor() {
  if (_isDoorMove) return;
  _isDoorMove = true;
  soundEffect.playEffect("sfx26116023");
  Handle<S_door3> h = handleOf(this);
  for (int side = 0; side < 2 && side < int(_doors.size()); ++side) {
    Sprite* leaf = _doors[size_t(side)].get();
    if (!leaf) continue;
    float dir = side == 0 ? -1.f : 1.f;
    std::vector<ActionPtr> steps = {act::ease(act::moveBy(0.8, Point(dir * kSlide, 0)), "sineOut"),
                                    act::moveBy(0.15, Point(-dir * 10, 0))};
    // Both leaves take 0.95 s, so the right one alone reports the end. _isOpen changes only here,
    // so an exit in mid-slide saves the door as shut.
    if (side == 1)
      steps.push_back(act::fn([h] {
        S_door3* d = h.get();
        if (!d) return;
        d->_ignoreTouch = true;
        d->_ignoreDetect = true;
        d->_isOpen = true;
        d->_isDoorMove = false;
      }));
    leaf->runAction(act::sequence(std::move(steps)));
  }
}

// The door counts as shut and touchable from the start of the move, while _isDoorMove drops taps
// until it ends. The slide goes to an absolute x, so the edges meet wherever the leaves stood; the
// 3 units of rebound cancel out.
void S_door3::closeDoor() {
  if (_isDoorMove) return;
  _isDoorMove = true;
  _isOpen = false;
  soundEffect.playEffect("sfx26116024");
  _ignoreTouch = false;
  _ignoreDetect = false;
  float w = getContentSize().width;
  Handle<S_door3> h = handleOf(this);
  for (int side = 0; side < 2 && side < int(_doors.size()); ++side) {
    Sprite* leaf = _doors[size_t(side)].get();
    if (!leaf) continue;
    float dir = side == 0 ? -1.f : 1.f;
    leaf->stopAllActions();
    std::vector<ActionPtr> steps = {
        act::ease(act::moveTo(0.8, Point(w / 2, leaf->getPositionY())), "sineOut"),
        act::moveBy(0.2, Point(dir * 3, 0)), act::moveBy(0.3, Point(-dir * 3, 0))};
    if (side == 1)
      steps.push_back(act::fn([h] {
        if (auto* d = h.get()) d->_isDoorMove = false;
      }));
    leaf->runAction(act::sequence(std::move(steps)));
  }
}

void S_door3::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

void S_door3::placeFloorFor(LifeNode* node, float, bool) { placeFloorBelowDoorway(node); }

void S_door3::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // Stored under the key that ctor reads, so a door built from these params starts in the same
  // state.
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = Value(_isOpen);
}

// ---------------- Roller blind ----------------

void S_door3_roll::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_door3_roll";
  _contentSize = Size(480, 330);
  _ignoreTouch = true;
  _isOpen = paramBool(params, "isOpen", true);
}

void S_door3_roll::loadOther() {
  setContentSize(_contentSize);
  // The blind hangs from its top edge at y 283, so the 50 units shown when rolled up end at 233,
  // the handle's y.
  auto roll = addPic(this, pic("roll/1.png"), Point(240, 283), 9998, Point(0.5f, 1));
  _roll = roll;
  auto handle = addPic(this, pic("roll/2.png"), Point(240, kInitOffset), 9999, Point(0.5f, 0.02f));
  _handle = handle;
  setShowRect(0);
  Handle<S_door3_roll> h = handleOf(this);
  auto tap = [h] {
    if (auto* r = h.get()) r->rollDoorEvent();
  };
  _touchAreaTb = {tapArea(this, "touchArea", Point(240, 230), Size(370, 95), 1, tap),
                  tapArea(this, "touchArea", Point(240, 20), Size(370, 300), 1, tap)};
}

// The backOut ease carries the handle past its goal, so offsets outside 0 to 180 do occur: at y
// 243 the offset is -10 and 40 units show. The clamp keeps the height between nothing and the
// whole texture.
void S_door3_roll::setShowRect(float offset) {
  Sprite* roll = _roll.get();
  if (!roll || !roll->getTexture()) return;
  Size tex = roll->getTexture()->size();
  float h = std::clamp(50 + offset, 0.f, tex.height);
  roll->setTextureRect(Rect(0, 0, tex.width, h));
}

S_door3_bell* S_door3_roll::bell() const {
  BaseMainLayer* layer = LifeTool.layer();
  auto* b = layer ? layer->publishedNode<S_door3_bell>("_door3Bell") : nullptr;
  return isNodeGone(b) ? nullptr : b;
}

// Everything follows from the handle's y, the one value the action moves. At 233 the offset is 0
// and 50 units show; at 53 it is 180 and 230 show, if the texture is that tall. A bell that is
// this blind's child then hangs at 166 or -14.
void S_door3_roll::updateMoveEvent() {
  Sprite* handle = _handle.get();
  if (!handle) return;
  setShowRect(kInitOffset - handle->getPositionY());
  // The bell rides on the blind's edge; its y is in the blind's space.
  if (S_door3_bell* b = bell(); b && b->getParent() == this)
    b->setPositionY(handle->getPositionY() - kBellBelow);
}

// One area is live at a time: the upper one for a rolled-up blind, the lower one for a lowered
// blind.
void S_door3_roll::setAreas(bool rolledUp) {
  if (_touchAreaTb.size() < 2) return;
  if (auto* a1 = _touchAreaTb[0].get()) a1->_ignoreTouch = !rolledUp;
  if (auto* a2 = _touchAreaTb[1].get()) a2->_ignoreTouch = rolledUp;
  _ignoreDetect = rolledUp;
}

void S_door3_roll::initData() {
  // loadOther leaves the handle rolled up, so only a lowered blind needs moving, to 233 - 180 =
  // 53. updateMoveEvent has to follow, to fit the picture to the handle.
  if (!_isOpen) {
    if (Sprite* handle = _handle.get()) {
      handle->setPositionY(kInitOffset - kOffset);
      handle->setScaleY(1);
    }
  }
  setAreas(_isOpen);
  updateMoveEvent();
}

void S_door3_roll::startFrameUpdate() {
  stopFrameUpdate();
  Handle<S_door3_roll> h = handleOf(this);
  frameUpdate_ = scheduleUpdate(
      [h](float) {
        if (auto* r = h.get()) r->updateMoveEvent();
      },
      1);
}

void S_door3_roll::stopFrameUpdate() {
  if (frameUpdate_) unschedule(frameUpdate_);
  frameUpdate_ = 0;
}

void S_door3_roll::rollDoorEvent() {
  if (_isDoorMove) return;
  if (_isOpen)
    closeRollDoor();
  else
    openRollDoor();
}

// Go through rollDoorEvent, which checks that no move is running: the handle travels a relative
// 180 and reaches 233 only from 53. _isOpen changes at the start, so an exit in mid-move saves the
// state being moved to.
void S_door3_roll::openRollDoor() {
  Sprite* handle = _handle.get();
  if (!handle) return;
  soundEffect.playEffect("sfx26116043");
  _isDoorMove = true;
  _isOpen = true;
  startFrameUpdate();
  if (S_door3_bell* b = bell()) b->bellMove();
  Handle<S_door3_roll> h = handleOf(this);
  handle->runAction(
      act::sequence({act::ease(act::moveBy(0.5, Point(0, kOffset)), "backOut"), act::fn([h] {
                       S_door3_roll* r = h.get();
                       if (!r) return;
                       // The upper area goes live only once the blind is up, whereas closeRollDoor
                       // switches areas before it moves. The last updateMoveEvent fits the picture
                       // to the handle's final place, which the frame updates may have missed.
                       r->setAreas(true);
                       r->stopFrameUpdate();
                       r->updateMoveEvent();
                       r->_isDoorMove = false;
                     })}));
}

void S_door3_roll::closeRollDoor() {
  Sprite* handle = _handle.get();
  if (!handle) return;
  soundEffect.playEffect("sfx26116042");
  setAreas(false);
  _isDoorMove = true;
  _isOpen = false;
  startFrameUpdate();
  if (S_door3_bell* b = bell()) b->bellMove();
  Handle<S_door3_roll> h = handleOf(this);
  handle->runAction(
      act::sequence({act::ease(act::moveBy(0.5, Point(0, -kOffset)), "backOut"), act::fn([h] {
                       S_door3_roll* r = h.get();
                       if (!r) return;
                       r->stopFrameUpdate();
                       r->updateMoveEvent();
                       r->_isDoorMove = false;
                     })}));
}

void S_door3_roll::placeFloorFor(LifeNode* node, float, bool) { placeFloorBelowDoorway(node); }

void S_door3_roll::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = Value(_isOpen);
}

// ---------------- Bell ----------------

void S_door3_bell::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door3_bell";
  _ignoreDetect = true;
  _contentSize = Size(30, 70);
}

void S_door3_bell::loadOther() {
  setContentSize(_contentSize);
  // Both pictures are anchored at their top middle and swing from there. The clapper is a child of
  // the bell picture, so its angle adds to the bell's.
  auto bell = addPic(this, pic("view/bell/1.png"), Point(15, 69), 1, Point(0.5f, 1));
  _bell = bell;
  _clapper = addPic(bell.get(), pic("view/bell/2.png"), Point(bell->getContentSize().width / 2, 0),
                    1, Point(0.5f, 1));
  if (BaseMainLayer* layer = LifeTool.layer()) layer->publish("_door3Bell", this);
}

// The flag covers the bell's own swing, 4 x 0.2 + 3 x 0.1 = 1.1 s; the clapper runs on to 1.3 s.
// Stopping the old actions also drops their pending flag reset, so a restarted swing is not
// reported finished early. The angles are absolute and end at 0, so a restart from any tilt comes
// to rest straight.
void S_door3_bell::bellMove(bool isTouch) {
  if (isTouch && _isMove) return;
  Sprite* bell = _bell.get();
  Sprite* clapper = _clapper.get();
  if (!bell || !clapper) return;
  bell->stopAllActions();
  clapper->stopAllActions();
  soundEffect.playEffect("sfx26116025");
  _isMove = true;
  Handle<S_door3_bell> h = handleOf(this);
  std::vector<ActionPtr> swing;
  for (float a : {-10.f, 10.f, -5.f, 5.f}) swing.push_back(act::rotateTo(0.2, a));
  for (float a : {-3.f, 3.f, 0.f}) swing.push_back(act::rotateTo(0.1, a));
  swing.push_back(act::fn([h] {
    if (auto* b = h.get()) b->_isMove = false;
  }));
  bell->runAction(act::sequence(std::move(swing)));
  std::vector<ActionPtr> knock;
  for (float a : {-20.f, 20.f, -14.f, 14.f}) knock.push_back(act::rotateTo(0.2, a));
  for (float a : {-10.f, 10.f, -6.f, 6.f, 0.f}) knock.push_back(act::rotateTo(0.1, a));
  clapper->runAction(act::sequence(std::move(knock)));
}

void S_door3_bell::onTouchBegan2(float, float, const Touches&) { bellMove(true); }

// ---------------- Step and water feature ----------------

void S_door3_step::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door3_step";
  _imgName = pic("view/11.png");
  _canPlaceRole = true;
}

void S_door3_water::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door3_water";
  _ignoreDetect = true;
  _imgName = pic("view/water/1_1.png");
}

// Plays 17 pictures at 0.1 s each, about 1.7 s, and ignores further taps until the sequence ends.
void S_door3_water::poleMove() {
  if (_isMove) return;
  _isMove = true;
  std::vector<std::string> frames;
  for (int i = 1; i <= kFrames; ++i)
    frames.push_back(pic("view/water/1_" + std::to_string(i) + ".png"));
  Handle<S_door3_water> h = handleOf(this);
  runAction(act::sequence({act::frames(std::move(frames), 0.1), act::fn([h] {
                             if (auto* w = h.get()) w->_isMove = false;
                           })}));
}

void S_door3_water::onTouchBegan2(float, float, const Touches&) { poleMove(); }

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_door3", S_door3);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_door3_roll", S_door3_roll);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_door3_bell", S_door3_bell);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_door3_step", S_door3_step);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_door3_water", S_door3_water);

}  // namespace town::zvhome
