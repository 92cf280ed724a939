/*
 * Runs the cottage, its door and its window. The door finds the cottage as its parent and copies
 * its own _status there, once in initData and again at each doorEvent. The cottage reads that
 * copy, 2 for shut and 1 for open, to choose between dropping an item in front and seating it in
 * the doorway. Items released on the door are passed to the cottage, so both surfaces give the
 * same result. The window shares no state with either.
 */
#include "app/diymushroom/node/S_house.h"

#include "app/diymushroom/node/Fixture.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::diymushroom {

void S_house::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_house";
  _imgName.clear();
  _status = 2;  // follows the door from game start on
}

void S_house::loadOther() {
  setContentSize(Size(kWidth, kHeight));
  auto facade = Sprite::create("mushroom/static/house/1.png");
  // The facade is drawn over the interior picture, which sits at depth 10.
  facade->p(216, 174.25f)->to(this, 999);
  auto inside = Sprite::create("mushroom/static/house/2.png");
  inside->setScale(1.05f);
  inside->p(266.5f, 68.1f)->to(this, 10);
}

void S_house::dropInFront(LifeNode* node) { placeFloorFor(node); }

bool S_house::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (_status == 2) {
    // True is returned because the item has been dealt with, although it did not go inside.
    dropInFront(node);
    return true;
  }
  Drop d = dropOn(node, this);
  if (d.p.x > 220 && d.p.x < 330 && d.p.y > 6 && d.p.y < 120 && d.w < 200 && d.h < 200) {
    // Screen sizes in the clamp, as the doorway was measured; a box wider than 75 has no
    // room and stands at the doorway's middle.
    Tool.limitNodePos(d.p, 229 + d.w / 2, 304 - d.w / 2, 13.0f, 30.0f);
    putOn(node, this, d.p);
    return true;
  }
  return false;
}

// ---- Door ----

void S_house_door::ctor(const Value& params) {
  S_baseDoor::ctor(params);
  _categoryName = "s_house_door";
  _imgNamePre = params.get("imgNamePre").asString("mushroom/static/house/door/");
  _imgName = _imgNamePre + "1.png";
  // This is the shut position; the open one is worked out from it each time.
  _pos = params.get("position").asPoint();
  _anchor = Point(0, 0.5f);
  _hasAnchor = true;
  // The door writes its own state at each change.
  _saveStatus = false;
}

// Gives null when the parent is absent or of another type, so each caller tests the result.
S_house* S_house_door::house() const { return dynamic_cast<S_house*>(getParent()); }

void S_house_door::initData() {
  // Shows an already open door without sound or movement. The shut look needs no step, as ctor has
  // set it.
  if (_status == 1) {
    setPosition(_pos + _openOffset);
    display(_imgNamePre + "2.png");
  }
  updateNodeData();
  if (S_house* h = house()) h->_status = _status;
}

void S_house_door::doorEvent() {
  // Only closing sets this flag, so a tap is ignored while the door is still settling shut.
  if (_isDoorMove) return;
  // Swaps the two states: 2 becomes 1 and 1 becomes 2.
  _status = _status % 2 + 1;
  if (_status == 1) openDoor();
  else closeDoor();
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(_status));
  if (S_house* h = house()) h->_status = _status;
}

void S_house_door::openDoor(bool) {
  soundEffect.playEffect("sfx26103033");
  // Starting from _pos rather than the current place keeps repeated openings from adding up the
  // offset.
  setPosition(_pos + _openOffset);
  display(_imgNamePre + "2.png");
  updateNodeData();
}

void S_house_door::closeDoor(bool) {
  soundEffect.playEffect("sfx26103034");
  _isDoorMove = true;
  setPosition(_pos);
  display(_imgNamePre + "1.png");
  Handle<S_house_door> h(std::static_pointer_cast<S_house_door>(self()));
  // The squash ends on the scale read here, with the x scale used for both axes.
  float size = getScaleX();
  runAction(act::sequence({act::fn([h] {
                             if (auto* d = h.get()) d->updateNodeData();
                           }),
                           act::scaleTo(0.1, 0.95f * size, 0.95f * size), act::scaleTo(0.05, size, size),
                           act::fn([h] {
                             if (auto* d = h.get()) d->_isDoorMove = false;
                           })}));
}

bool S_house_door::staticJudgeNode(LifeNode* node) {
  S_house* h = house();
  if (!h || !node) return false;
  if (_status == 2) {
    h->dropInFront(node);
    return true;
  }
  return h->staticJudgeNode(node);
}

// ---- Window ----

void S_house_window::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_house_window";
  _status = params.get("status").asInt(2);
  _ignoreDetect = true;
  _imgName.clear();
}

void S_house_window::loadOther() {
  setContentSize(Size(62, 67.5f));
  auto w = Sprite::create("mushroom/static/house/window/1.png");
  w->p(31, 33.75f)->to(this, 0);
  auto open = Sprite::create("mushroom/static/house/window/2.png");
  open->p(33.8f, 31.5f)->to(this, 1);
  open->setOpacity(_status == 2 ? 255 : 0);
  _window = Handle<Sprite>(w);
  _windowOpen = Handle<Sprite>(open);
}

void S_house_window::onTouchBegan2(float, float, const Touches&) {
  Sprite* open = _windowOpen.get();
  if (!open) return;
  // Taps are not locked out during a fade, so the old fade is stopped and the new one goes on from
  // the current opacity.
  open->stopAllActions();
  if (_status == 1) {
    _status = 2;
    open->runAction(act::fadeTo(0.3, 255));
  } else {
    _status = 1;
    open->runAction(act::fadeTo(0.3, 0));
  }
}

}  // namespace town::diymushroom
