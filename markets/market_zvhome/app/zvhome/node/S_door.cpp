/*
 * Opens and shuts the front door by swapping the leaf's picture, not by turning it. A tap on the
 * leaf goes through doorEvent to the frame, which refuses it while a move is running and otherwise
 * calls the leaf's openDoor or closeDoor. The frame owns the shared state, `_isOpen` and
 * `_isDoorMove`; the leaf writes both through its handle and clears the move flag when its
 * sequence ends. changeDoor derives the whole look from `_isOpen`, so that value has to be set
 * before it runs.
 */
#include "app/zvhome/node/S_door.h"

#include "app/zvhome/node/DropPoint.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::zvhome {

// ---------------- Frame ----------------

void S_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door";
  _isOpen = params.get("isOpen").truthy();
  _contentSize = kContentSize;
}

void S_door::loadOther() {
  setContentSize(kContentSize);
  addPicture(this, "zvhome/1/static/door/1.png",
             Point(kContentSize.width / 2, kContentSize.height / 2), -27);
  // The leaf reads `_isOpen` when it sets its look, so ctor must have filled it by now. At z -26
  // the leaf is drawn over the frame picture at -27.
  auto leaf = S_door_sigle::create(this, Value::object({{"tag", 1}}), -26);
  _doors.push_back(leaf);
  publishOnLayer("_door", this);
}

void S_door::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = Value(_isOpen);
}

// The flag set here is cleared by the leaf's callback 0.2 s later.
void S_door::openDoor() {
  if (_isDoorMove) return;
  _isDoorMove = true;
  _isOpen = true;
  for (auto& h : _doors)
    if (auto* leaf = h.get()) leaf->openDoor();
}

void S_door::closeDoor() {
  if (_isDoorMove) return;
  for (auto& h : _doors)
    if (auto* leaf = h.get()) leaf->closeDoor();
  // A frame without leaves still changes state.
  _isOpen = false;
}

bool S_door::staticJudgeNode(LifeNode*) { return false; }

// The node gets its own size first, since its floor point is taken from it afterwards. The offset
// and the behind flag are not used.
void S_door::placeFloorFor(LifeNode* node, float, bool) {
  if (isNodeGone(node)) return;
  scaleOnStrip(node, 1);
  node->placeFloor(LifeTool.getFloorPoint(node));
}

// ---------------- Leaf ----------------

std::shared_ptr<S_door_sigle> S_door_sigle::create(S_door* frame, const Value& params, int z) {
  auto leaf = std::make_shared<S_door_sigle>();
  leaf->setClassInfo("S_door_sigle", kModule);
  // The frame handle is set before onRender, because changeDoor treats a leaf without a frame as
  // shut.
  if (frame) leaf->_door = Handle<S_door>(std::static_pointer_cast<S_door>(frame->self()));
  leaf->ctor(params.isTable() ? params : Value::table());
  leaf->_z = z;
  if (frame) frame->addChild(leaf, z);
  leaf->onRender();
  return leaf;
}

void S_door_sigle::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door_sigle";
  _size = 1;
  _anchor = params.get("anchor").isPoint() ? params.get("anchor").asPoint() : Point(0, 0.5f);
  _position = kShutPosition;
  _imgName = kShut;
}

void S_door_sigle::loadOther() {
  if (_tag == 2) setFlippedX(true);
  auto handle = addPicture(this, kHandle, Point(183.4f, 129.6f), 5, Point(0.85f, 0.5f));
  _handle = Handle<Sprite>(handle);
}

void S_door_sigle::initData() {
  changeDoor();
  updateNodeData();
}

void S_door_sigle::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

// Returns true once the node is sent to the floor, which reports the drop as dealt with; a node
// already gone gives false.
bool S_door_sigle::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  node->placeFloor();
  return true;
}

void S_door_sigle::doorEvent() {
  S_door* f = frame();
  if (!f || f->_isDoorMove) return;
  if (f->_isOpen)
    f->closeDoor();
  else
    f->openDoor();
}

void S_door_sigle::handleAct() {
  if (Sprite* h = _handle.get())
    h->runAction(act::sequence({act::rotateTo(0.2, -40), act::rotateTo(0.1, 0)}));
}

// Does not test `_isDoorMove` itself; doorEvent and the frame do that. The handle turns down for
// 0.2 s, and only then does the picture change, so the turn is seen before changeDoor hides the
// handle.
void S_door_sigle::openDoor(std::function<void()> callBack) {
  if (S_door* f = frame()) {
    f->_isDoorMove = true;
    f->_isOpen = true;
  }
  handleAct();
  soundEffect.playEffect("sfx26116001");
  Handle<S_door_sigle> self = snode::handleOf(this);
  runAction(act::sequence({act::delay(0.2), act::fn([self, callBack] {
                             S_door_sigle* leaf = self.get();
                             if (!leaf) return;
                             leaf->changeDoor();
                             // The flag is cleared before the callback, so the callback can start
                             // another move.
                             if (S_door* f = leaf->frame()) f->_isDoorMove = false;
                             if (callBack) callBack();
                             leaf->updateNodeData();
                           })}));
}

// The shut picture appears after 0.06 s, then the leaf shrinks to 97% and returns within 0.15 s.
// `_isOpen` is already false by the time changeDoor reads it, while the move flag stays set for
// the full 0.21 s, so a tap cannot cut into the bounce.
void S_door_sigle::closeDoor(std::function<void()> callBack) {
  soundEffect.playEffect("sfx26116002");
  if (S_door* f = frame()) {
    f->_isDoorMove = true;
    f->_isOpen = false;
  }
  Handle<S_door_sigle> self = snode::handleOf(this);
  // Read once up front, so the bounce ends at the exact size it is measured from.
  float s = ownScale(this);
  runAction(act::sequence({act::delay(0.06), act::fn([self] {
                             if (S_door_sigle* leaf = self.get()) {
                               leaf->changeDoor();
                               leaf->updateNodeData();
                             }
                           }),
                           act::scaleTo(0.1, s * 0.97f, s * 0.97f), act::scaleTo(0.05, s, s),
                           act::fn([self, callBack] {
                             S_door_sigle* leaf = self.get();
                             if (!leaf) return;
                             if (S_door* f = leaf->frame()) f->_isDoorMove = false;
                             if (callBack) callBack();
                           })}));
}

// Safe to repeat, because positions are set outright and not added to. Opening places the leaf by
// its left middle and then moves the anchor to the right middle; shutting puts the anchor back on
// the left before `_position` is applied, which is meant for that anchor.
void S_door_sigle::changeDoor() {
  S_door* f = frame();
  bool open = f && f->_isOpen;
  if (open) {
    display(kOpen);
    if (Sprite* h = _handle.get()) h->hide();
    setScale(ownScale(this));
    // The open position is that of the hinge-side middle.
    setAnchorPoint(Point(0, 0.5f));
    setPosition(kOpenPosition);
    Tool.changeAnchorP(this, Point(1, 0.5f));
    _ignoreDetect = true;
  } else {
    Tool.changeAnchorP(this, Point(0, 0.5f));
    setPosition(_position);
    display(kShut);
    if (Sprite* h = _handle.get()) h->show();
    _ignoreDetect = false;
  }
}

TOWN_PACKAGE_CLASS("zvhome", S_door::kModule, S_door);
TOWN_PACKAGE_CLASS("zvhome", S_door_sigle::kModule, S_door_sigle);

}  // namespace town::zvhome
