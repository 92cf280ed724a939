#include "app/luxurymall/node/S_elevator.h"

#include "app/luxurymall/layer/MainLayer.h"
#include "app/luxurymall/scene/LuxurymallScene.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/props/generic_role.h"
#include "host/services/sound.h"
#include "host/tools/entrance_halo_tool.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

template <class T>
Handle<T> handleTo(T* n) {
  return Handle<T>(std::static_pointer_cast<T>(n->self()));
}

// Every leaf closes: busy, status 2, the closing frames.
void closeLeaves(MainLayer* layer) {
  if (!layer) return;
  for (S_elevator_door* d : layer->elevatorDoors()) {
    d->_touchTag = true;
    d->_status = 2;
    d->closeDoor();
  }
}

}  // namespace

// ---------------- Cabin ----------------

void S_elevator::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_elevator";
  _isOpen = params.get("isOpen").truthy();
  _tblIndex = kHolderId;
  _canPlaceRole = true;
  _contentSize = Size(kWidth, kHeight);
  if (MainLayer* l = mallLayer()) {
    l->ownerRoleStaticNode(this);
    l->_elevator = handleTo<LifeNode>(this);
    l->publish("_elevator", this);
  }
}

void S_elevator::onRender() {
  StaticNode::onRender();
  EntranceHaloTool.loadHalo(this);
}

void S_elevator::loadOther() {
  auto bottom = Sprite::create("luxurymall/1/static/elevator/bottom.png");
  bottom->setAnchorPoint({0.5f, 0});
  bottom->p(171.6f, -57.3f)->to(this);
}

void S_elevator::initData() {
  MainLayer* l = mallLayer();
  if (l && l->_arriveFloor)
    arriveFloor();
  else
    _isOpen = false;
}

bool S_elevator::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropBox b = dropBox(node, this);
  Point p = b.p;
  auto* role = dynamic_cast<GenericRole*>(node);
  bool near = p.x > -50 && p.x < kWidth + 50 && p.y > -100;
  if (isRole(node) && node->_categoryName != "baby" && near) {
    if (role) role->layDownCart(true);
    // Widths on screen, turned into the cabin's own units.
    float unit = getCascadeBoundingBoxWorld().size.width / (kWidth > 0 ? kWidth : 1);
    float w = unit > 0 ? b.w / unit : b.w;
    float W = unit > 0 ? getCascadeBoundingBoxWorld().size.width / unit : kWidth;
    clampPoint(p, w / 2, W - w / 2, 50.0f, 90.0f);
    if (LifeTool.getNodeChildNum(this) < kMaxRiders && _isOpen) {
      if (role) {
        role->setIgnoreDetect(true);
        role->_notRaiseHand = true;
      } else {
        node->_ignoreDetect = true;
      }
      PlaceParams how;
      how.size = 0.8f;
      putInto(node, this, p, how);
      _canPut = true;
      return true;
    }
  }
  _canPut = false;
  node->placeFloor();
  return true;
}

void S_elevator::roleTouchBegan(LifeNode* node) {
  if (!node) return;
  node->_status = 1;
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->_notRaiseHand = false;
    role->setIgnoreDetect(false);
    role->recovery();
  } else {
    node->_ignoreDetect = false;
  }
}

void S_elevator::roleTouchEnded(LifeNode*, const Touches&) {
  if (_canPut && LifeTool._fingerNum == 0) nextStep();
  _canPut = false;
}

void S_elevator::onTouchBegan2(float x, float y, const Touches& t) {
  _beganPos = Point(x, y);
  _isMove = false;
  tap_.began(this, x, y, t);
}

void S_elevator::onTouchMoved2(float x, float y, const Touches& t) {
  tap_.movedTo(this, x, y, t);
  _isMove = tap_.moved;
}

void S_elevator::onTouchEnded2(float x, float y, const Touches& t) {
  if (tap_.ended(this, x, y, t)) nextStep();
  _isMove = false;
}

void S_elevator::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable() && _myInfo.get("params").isTable()) {
    Value params = _myInfo.get("params");
    params["isOpen"] = false;
  }
}

void S_elevator::cancelAutoClose() {
  if (_autoAct && !isNodeGone(_autoAct.get())) _autoAct->remove();
  _autoAct.reset();
}

void S_elevator::closeAllDoors() {
  if (!_isOpen) return;
  closeLeaves(mallLayer());
  _isOpen = false;
}

void S_elevator::nextStep() {
  if (LifeTool._fingerNum > 0) return;
  cancelAutoClose();
  if (MainLayer* l = mallLayer()) l->loadElevatorPopup();
}

void S_elevator::autoCloseAction() {
  if (_autoAct && !isNodeGone(_autoAct.get())) return;
  auto carrier = Node::create();
  carrier->setVisible(false);
  carrier->to(this);
  _autoAct = carrier;
  Handle<S_elevator> self = handleTo(this);
  carrier->runAction(act::sequence({act::delay(5), act::fn([self] {
                                      S_elevator* cabin = self.get();
                                      if (!cabin) return;
                                      cabin->closeAllDoors();
                                      cabin->cancelAutoClose();
                                    })}));
}

void S_elevator::roleChangeFloor(int floor) {
  cancelAutoClose();
  closeAllDoors();
  Handle<S_elevator> self = handleTo(this);
  plan(
      [self, floor] {
        S_elevator* cabin = self.get();
        if (!cabin) return;
        for (auto& c : cabin->getChildren()) {
          auto* rider = asLife(c.get());
          if (!isRole(rider) || rider->isRemoved() || !rider->_myInfo.isTable()) continue;
          Value entry = rider->_myInfo;
          entry["sceneId"] = kSceneId;
          entry["nowIndex"] = floor;
          entry["parentId"] = kHolderId;
        }
      },
      0.1f);
}

void S_elevator::arriveFloor() {
  MainLayer* l = mallLayer();
  if (l) {
    for (S_elevator_door* d : l->elevatorDoors()) {
      d->_touchTag = true;
      d->_status = 1;
      d->openDoor();
    }
  }
  _isOpen = true;
  Handle<S_elevator> self = handleTo(this);
  plan(
      [self] {
        S_elevator* cabin = self.get();
        if (!cabin) return;
        std::vector<LifeNode*> riders;
        for (auto& c : cabin->getChildren())
          if (auto* r = asLife(c.get()); isRole(r) && !r->isRemoved()) riders.push_back(r);
        Point base = cabin->_position;
        int k = 0;
        for (LifeNode* r : riders) {
          ++k;
          float dx = float(rng().random(-50, 50));
          Handle<LifeNode> rh = handleTo(r);
          r->placeFloor(Point(base.x + dx, base.y - 10 - 7 * float(k)));
          if (LifeNode* still = rh.get()) cabin->roleTouchBegan(still);
        }
      },
      0.8f);
}

// ---------------- Door leaves ----------------

void S_elevator_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_elevator_door";
  _dir = params.get("dir").isNumber() ? params.get("dir").asInt() : 1;
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 2;
  _ignoreDetect = true;
  if (MainLayer* l = mallLayer()) l->_elevatorDoors.push_back(handleTo<LifeNode>(this));
}

std::string S_elevator_door::framePicture(int frame) const {
  return "luxurymall/1/static/elevator/door/" + std::to_string(_dir) + "000" + std::to_string(frame) + ".png";
}

void S_elevator_door::loadDisplay() { display(framePicture(1)); }

void S_elevator_door::showRestingPose() {
  display(framePicture(_status == 1 ? 5 : 1));
  if (_dir == 1) _ignoreTouch = _status == 1;
}

void S_elevator_door::initData() {
  MainLayer* l = mallLayer();
  if (!(l && l->_arriveFloor)) _status = 2;
  if (!_touchTag) showRestingPose();
}

void S_elevator_door::onTouchBegan2(float x, float y, const Touches& t) { tap_.began(this, x, y, t); }
void S_elevator_door::onTouchMoved2(float x, float y, const Touches& t) { tap_.movedTo(this, x, y, t); }
void S_elevator_door::onTouchEnded2(float x, float y, const Touches& t) {
  if (tap_.ended(this, x, y, t) && !_touchTag) doorEvent();
}

void S_elevator_door::doorEvent() {
  MainLayer* l = mallLayer();
  if (!l) return;
  S_elevator* cabin = l->elevator();
  for (S_elevator_door* d : l->elevatorDoors()) {
    d->_touchTag = true;
    d->_status = d->_status == 1 ? 2 : 1;
    if (d->_status == 1) {
      if (cabin) cabin->_isOpen = true;
      d->openDoor();
    } else {
      if (cabin) cabin->_isOpen = false;
      d->closeDoor();
    }
  }
}

void S_elevator_door::openDoor() {
  soundEffect.playEffect("sfx26104007");
  _status = 1;
  std::vector<std::string> frames;
  for (int f = 1; f <= 5; ++f) frames.push_back(framePicture(f));
  Handle<S_elevator_door> self = handleTo(this);
  stopAllActions();
  runAction(act::sequence({act::frames(frames, 0.1), act::fn([self] {
                             if (S_elevator_door* d = self.get()) {
                               d->_touchTag = false;
                               if (d->_dir == 1) d->_ignoreTouch = true;
                             }
                           })}));
}

void S_elevator_door::closeDoor() {
  soundEffect.playEffect("sfx26104030");
  _status = 2;
  std::vector<std::string> frames;
  for (int f = 5; f >= 1; --f) frames.push_back(framePicture(f));
  Handle<S_elevator_door> self = handleTo(this);
  stopAllActions();
  runAction(act::sequence({act::frames(frames, 0.1), act::fn([self] {
                             if (S_elevator_door* d = self.get()) {
                               d->_touchTag = false;
                               if (d->_dir == 1) d->_ignoreTouch = false;
                             }
                           })}));
}

void S_elevator_door::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable() && _myInfo.get("params").isTable()) {
    Value params = _myInfo.get("params");
    params["status"] = 2;
  }
}

// ---------------- Call board and buttons ----------------

void S_elevator_board::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_elevator_board";
  if (_imgName.empty()) _imgName = "luxurymall/1/static/elevator/board.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
  if (MainLayer* l = mallLayer()) {
    l->_elevatorBoard = handleTo<LifeNode>(this);
    l->publish("_elevatorBoard", this);
  }
}

void S_elevator_board::initData() {
  MainLayer* l = mallLayer();
  int now = l ? l->_nowIndex : 1;
  for (auto& c : getChildren()) {
    auto* b = dynamic_cast<S_elevator_button*>(c.get());
    if (!b || b->_tag != now) continue;
    b->showLit(true);
    b->_ignoreTouch = true;
  }
}

void S_elevator_board::showCurrentFloor() {
  MainLayer* l = mallLayer();
  int now = l ? l->_nowIndex : 1;
  for (auto& c : getChildren())
    if (auto* b = dynamic_cast<S_elevator_button*>(c.get())) b->showLit(b->_tag == now);
}

void S_elevator_button::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_elevator_button";
  _ignoreDetect = true;
  if (_imgName.empty()) _imgName = "luxurymall/1/static/elevator/button/" + std::to_string(_tag) + "_1.png";
}

void S_elevator_button::initData() {
  if (MainLayer* l = mallLayer()) l->_elevatorBtn.push_back(handleTo<LifeNode>(this));
}

void S_elevator_button::showLit(bool lit) {
  display("luxurymall/1/static/elevator/button/" + std::to_string(_tag) + (lit ? "_2.png" : "_1.png"));
}

void S_elevator_button::onTouchBegan2(float x, float y, const Touches& t) { tap_.began(this, x, y, t); }
void S_elevator_button::onTouchMoved2(float x, float y, const Touches& t) { tap_.movedTo(this, x, y, t); }
void S_elevator_button::onTouchEnded2(float x, float y, const Touches& t) {
  bool otherFinger = false;
  bool tapped = tap_.ended(this, x, y, t, &otherFinger);
  if (otherFinger) {
    _touchTag = false;
    return;
  }
  if (tapped && !_touchTag) buttonEvent();
}

void S_elevator_button::buttonEvent() {
  _touchTag = true;
  soundEffect.playEffect("sfx26111010");
  showLit(true);
  float s = relativeScale(getParent(), _size);
  Handle<S_elevator_button> self = handleTo(this);
  runAction(act::sequence({act::scaleTo(0.1, 1.2f * s, 1.2f * s), act::scaleTo(0.1, s, s), act::fn([self] {
                             S_elevator_button* b = self.get();
                             if (!b) return;
                             b->_touchTag = false;
                             if (MainLayer* l = mallLayer()) l->loadElevatorPopup();
                           }),
                           act::delay(0.2), act::fn([self] {
                             S_elevator_button* b = self.get();
                             if (!b) return;
                             if (auto* board = dynamic_cast<S_elevator_board*>(b->getParent()))
                               board->showCurrentFloor();
                             else
                               b->showLit(false);
                           })}));
}

void S_elevator_button::updateEvent() { setColor(Color3(255, 255, 255)); }

}  // namespace town::luxurymall
