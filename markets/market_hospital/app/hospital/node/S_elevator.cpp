/*
 * The cabin carries characters between floors as its own children. One placed inside by
 * staticJudgeNode, or a tap on the mask, leads to nextStep, which asks the main layer for the
 * elevator popup. roleChangeFloor then shuts the doors and, after a delay, sends each rider's
 * entry to the chosen floor; on arrival, initData calls arriveFloor, which opens the doors and
 * sets the riders down. `_isOpen`, `_isDoorMove`, `_autoAct` and the mask's flags have to stay in
 * step throughout.
 */
#include "app/hospital/node/S_elevator.h"
#include "host/entry_move.h"

#include <cmath>

#include "app/hospital/layer/MainLayer.h"
#include "app/hospital/node/S_normal.h"
#include "app/hospital/scene/HospitalScene.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/scene_base.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::hospital {

void S_elevator::ctor(const Value& params) {
  S_baseDoor::ctor(params);
  _categoryName = "s_elevator";
  _imgName = "common/elevator/inside2.png";
  _size = 1;
  _canPlaceRole = true;
  _doorMoveSize = 0.9f;
  // The cabin always starts shut: its door state is not kept.
  _saveStatus = false;
  _status = 2;
  _tblIndex = kHolderId;
  // Registered last, after `_tblIndex` has been set to the holder id.
  if (auto* layer = LifeTool.layer()) layer->ownerRoleStaticNode(this);
}

void S_elevator::onRender() {
  S_baseDoor::onRender();
  // The base renders first because the door leaves are placed from the cabin's content width.
  loadDoor();
  EntranceHaloTool.loadHalo(this);
}

void S_elevator::loadOther() {
  BaseMainLayer* layer = LifeTool.layer();
  if (layer) layer->publish("_elevator", this);
  Node* parent = getParent();
  if (!parent) return;
  auto frame = Sprite::create("common/elevator/frame2.png");
  frame->setAnchorPoint(Point(0.5f, 0));
  frame->setScale(_size);
  frame->setPosition(getPositionX(), getPositionY() - 3);
  parent->addChild(frame, -2850);
  // The floor index counts from 0 and the pictures from 1: index 0 shows number1.png. With no
  // layer, index 1 is assumed.
  int floor = layer ? layer->_nowIndex : 1;
  auto number = Sprite::create("common/elevator/number" + std::to_string(floor + 1) + ".png");
  number->setScale(1.3f);
  number->p(213.5f, 333.1f)->to(frame.get(), 5);
}

void S_elevator::loadDoor() {
  createClippingNode(kWindowWidth, std::nullopt, 420);
  float half = getContentSize().width / 2;
  auto left = Sprite::create("common/elevator/door2_1.png");
  left->setAnchorPoint(Point(1, 0));
  // The leaves overlap by 2 at the middle so that no gap shows: with a half width of 200, the left
  // one ends at 201 and the right one starts at 199.
  left->setPosition(half + 1, 7);
  addDoorLeaf(left, 5);
  auto right = Sprite::create("common/elevator/door2_2.png");
  right->setAnchorPoint(Point(0, 0));
  right->setPosition(half - 1, 7);
  addDoorLeaf(right, 5);
}

void S_elevator::initData() {
  Node* parent = getParent();
  if (parent) {
    Value params = Value::object({{"position", Value(getPosition())}, {"anchor", Value(Point(0.5f, 0))}});
    // The mask must exist before arriveFloor below, because openDoor switches it off to let
    // releases reach the cabin.
    auto mask = S_normal::create(params, nullptr, 0);
    mask->setContentSize(Size(400, 310));
    parent->addChild(mask, getLocalZOrder() + 1);
    Handle<S_elevator> me = snode::handleOf(this);
    mask->onTap = [me](float, float, const Touches&) {
      if (S_elevator* c = me.get()) c->doorEvent();
    };
    mask->updateNodeData();
    _mask = Handle<S_normal>(mask);
  }
  restoreDoorStatus();
  MarketScene* sc = LifeTool.layer() ? LifeTool.layer()->scene() : nullptr;
  if (sc && sc->_arriveFloor)
    arriveFloor();
  else
    _isOpen = false;
}

void S_elevator::setMaskActive(bool active) {
  if (S_normal* m = _mask.get()) {
    m->_ignoreTouch = !active;
    m->_ignoreDetect = !active;
  }
}

void S_elevator::cancelAutoClose() {
  stopActionByTag(kAutoCloseTag);
  // The flag has to be cleared along with the action; left set, it would make autoCloseAction
  // return early and the doors would stay open.
  _autoAct = false;
}

void S_elevator::doorEvent() {
  if (_isDoorMove) return;
  // The finger of this tap is down; another one makes it no tap.
  if (LifeTool._fingerNum > 1) return;
  nextStep();
}

void S_elevator::nextStep(LifeNode*) {
  cancelAutoClose();
  if (auto* layer = dynamic_cast<MainLayer*>(LifeTool.layer())) layer->loadElevatorPopup();
}

void S_elevator::openDoor(bool) {
  // Does nothing while the doors move or are already open, so the sound and the timer start once
  // per opening.
  if (_isDoorMove || _isOpen) return;
  S_baseDoor::openDoor(true);
  soundEffect.playEffect("sfx26104016");
  setMaskActive(false);
  autoCloseAction();
}

void S_elevator::closeDoor(bool noSnd) {
  if (_isDoorMove) return;
  // Read before the base changes it, so that closing doors which are already shut makes no sound.
  bool wasOpen = _isOpen;
  S_baseDoor::closeDoor(true);
  if (wasOpen && !noSnd) soundEffect.playEffect("sfx26104017");
  setMaskActive(true);
}

void S_elevator::autoCloseAction() {
  if (_autoAct) return;
  _autoAct = true;
  Handle<S_elevator> me = snode::handleOf(this);
  runAction(act::sequence({act::delay(kAutoCloseSeconds), act::fn([me] {
                             S_elevator* c = me.get();
                             if (!c) return;
                             c->_autoAct = false;
                             if (c->_isOpen) c->closeDoor();
                           })}),
            kAutoCloseTag);
}

void S_elevator::roleChangeFloor(int index) {
  // The pending automatic close is dropped first, since the ride shuts the doors itself and
  // without sound.
  cancelAutoClose();
  closeDoor(true);
  Handle<S_elevator> me = snode::handleOf(this);
  runAction(act::sequence({act::delay(kRideMarkSeconds), act::fn([me, index] {
    S_elevator* c = me.get();
    if (!c) return;
    for (auto& child : c->getChildren()) {
      auto* rider = asLife(child.get());
      // Other children, such as the door parts, are passed over, as are characters without an info
      // table.
      if (!rider || rider->_myType != "RoleNode" || !rider->_myInfo.isTable()) continue;
      sendEntry(rider, kSceneId, index);
    }
  })}));
}

void S_elevator::arriveFloor() {
  openDoor();
  Handle<S_elevator> me = snode::handleOf(this);
  runAction(act::sequence({act::delay(kArrivalSeconds), act::fn([me] {
    S_elevator* c = me.get();
    if (!c) return;
    // A copy of the list is walked, because setting a rider down on the floor can change the
    // cabin's children during the loop.
    std::vector<NodePtr> kids = c->getChildren();
    for (size_t i = 0; i < kids.size(); ++i) {
      auto* rider = asLife(kids[i].get());
      if (!rider || rider->_myType != "RoleNode" || isNodeGone(rider)) continue;
      // Riders are spread by up to 50 to either side, and each is 7 lower per place in the child
      // list: index 2 stands 14 lower. The index counts all children, not just riders.
      Point at(c->getPositionX() + float(rng().random(-50, 50)), c->getPositionY() - 7 * float(i));
      rider->placeFloor(at);
      // Checked again because placing may have removed the rider; the scale is then set for its
      // new parent.
      if (!isNodeGone(rider)) rider->setScale(relativeScale(rider->getParent(), kRiderScale * rider->_size));
    }
  })}));
}

bool S_elevator::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  float scale = snode::stripScale();
  Rect box = node->getCascadeBoundingBoxWorld();
  Rect mine = getBoundingBoxWorld();
  float h = box.size.height / scale, w = box.size.width / scale;
  float bottom = box.getMinY(), cabinBottom = mine.getMinY();
  // Sizes are compared in strip units. The feet may be up to 30 below the cabin's bottom, or off
  // by a fifth of the character's height: at scale 1 with the bottom at 100, a character 200 high
  // with feet at 65 misses the first test but passes the second, as 35 is within 40.
  bool fits = node->_myType == "RoleNode" &&
              (bottom > cabinBottom - 30 * scale || std::fabs(bottom - cabinBottom) <= 0.2f * box.size.height) &&
              h < 300 / kRiderScale;
  _canPut = false;
  if (fits) {
    Point p = convertToNodeSpace(node->worldpoint());
    float width = getContentSize().width;
    int load = LifeTool.getNodeChildNum(this);
    // `_rightBorderRatio` gives the lower x limit and `_leftBorderRatio` the upper one. A full or
    // shut cabin sends the character to the floor instead.
    if (load < kMaxLoad && _isOpen && p.x >= _rightBorderRatio * width &&
        p.x <= _leftBorderRatio * width + 50) {
      Tool.limitNodePos(p, 60 + w / 2, 350 - w / 2, 5.f, 15.f);
      PlaceParams pp;
      pp.pos = p;
      // Later riders are drawn over earlier ones: with two already inside, the next gets 162.
      pp.z = 160 + load;
      pp.size = kRiderScale * node->_size;
      node->placeNode(this, pp);
      _canPut = true;
      return true;
    }
  }
  node->placeFloor();
  return true;
}

void S_elevator::roleTouchEnded(LifeNode*, const Touches&) {
  // The mark left by staticJudgeNode is cleared as it is read, so one placement opens the popup at
  // most once. No finger may still be down here, whereas doorEvent allows one, that of the tap
  // itself.
  bool put = _canPut;
  _canPut = false;
  if (put && LifeTool._fingerNum == 0) nextStep();
}

}  // namespace town::hospital
