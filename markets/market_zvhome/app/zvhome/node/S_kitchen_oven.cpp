/*
 * Runs an oven and its separate door, which share the open state and the heating. The door leads:
 * it copies _isOpen to the oven at initData and at each change, and a closing calls heating, which
 * starts the oven's work, while an opening stops it. The oven takes props only while open and
 * sends what does not fit to the floor. Both write _isOpen back into their params on exit, where
 * ctor reads it.
 */
#include "app/zvhome/node/S_kitchen_oven.h"

#include "app/zvhome/node/DropPoint.h"
#include "app/zvhome/node/S_normal.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/tools/tools.h"

namespace town::zvhome {

// ---------------- Oven ----------------

void S_kitchen_oven::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_kitchen_oven";
  if (_imgName.empty()) _imgName = "zvhome/1/static/kitchen/oven/1.png";
  _isOpen = params.get("isOpen").truthy();
}

void S_kitchen_oven::loadOther() {
  Size cs = getContentSize();
  addPicture(this, "zvhome/1/static/kitchen/oven/mask.png", Point(cs.width / 2, cs.height / 2),
             9999);
  auto shadow = addPicture(this, "zvhome/1/static/kitchen/oven/5.png", Point(cs.width / 2, 20), -1);
  shadow->setScale(1.44f);
  loadMask();
}

void S_kitchen_oven::loadMask() {
  Size cs = getContentSize();
  Value params = Value::object({{"position", Value(Point(cs.width / 2, 0))},
                                {"contentSize", Value(cs)},
                                {"name", Value("mask")}});
  auto mask = S_normal::create(params, this, 900);
  mask->updateNodeData();
  mask->_ignoreTouch = true;
  Handle<S_kitchen_oven> self = snode::handleOf(this);
  // Drops that reach the mask are judged by the oven itself; the handle makes them refused once
  // the oven is gone.
  mask->onDrop = [self](LifeNode* node) {
    S_kitchen_oven* oven = self.get();
    return oven ? oven->staticJudgeNode(node) : false;
  };
  _mask = Handle<S_normal>(mask);
}

void S_kitchen_oven::initData() {
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (isProp(l)) l->setScale(relativeScale(this, kInsideSize * l->_size));
  }
}

// A d_plant_pot3 is refused outright, while any other node that does not fit, or meets a shut
// oven, is floored and counts as taken. The size test uses the scaled-down box. An item 40 wide is
// kept between x 28 and 70.
bool S_kitchen_oven::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  if (node->_categoryName == "d_plant_pot3") return false;
  Size box = cascadeSizeIn(node, this);
  if (isProp(node) && _isOpen && below(kInsideSize * box.height, 60) &&
      below(kInsideSize * box.width, 90)) {
    DropBox b = dropBox(node, this);
    Tool.limitNodePos(b.p, 8 + b.w / 2, 90 - b.w / 2, 30, 37);
    InsidePlace how;
    how.factor = kInsideSize;
    how.high = 5;
    placeInside(node, this, b.p, how);
    return true;
  }
  placeFloorFor(node);
  return true;
}

void S_kitchen_oven::placeFloorFor(LifeNode* node, float, bool) {
  if (!isNodeGone(node)) node->placeFloor();
}

void S_kitchen_oven::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  closeEff();
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = Value(_isOpen);
}

// A held handle means the sound is on, so a second call does not start another one.
void S_kitchen_oven::openEff() {
  if (!_openEff) _openEff = soundEffect.playEffect(kRunSound);
}

void S_kitchen_oven::closeEff() {
  if (_openEff) sound.stopSound(_openEff);
  _openEff = SoundHandle();
}

// Goes down through nested scene nodes, so food lying in or on something else in the oven is
// reached too. Copies of the child lists keep the loops valid if ripening changes them.
void S_kitchen_oven::getChildFood(Node* node) {
  if (!node) return;
  for (auto& c : std::vector<NodePtr>(node->getChildren())) {
    if (GenericProp* food = propOffering(c.get(), "ripening")) food->ripening(true);
    if (isSceneNode(c.get())) getChildFood(c.get());
  }
}

void S_kitchen_oven::startWork() {
  if (isWorking()) return;
  openEff();
  float s = ownScale(this);
  Handle<S_kitchen_oven> self = snode::handleOf(this);
  // One pulse takes 0.8 s, so three last 2.4 s. The food is told to ripen before the first pulse,
  // so opening the door early does not take that back.
  auto pulse = act::sequence({act::scaleTo(0.4, 1.05f * s, 0.95f * s), act::scaleTo(0.4, s, s)});
  _workAct = runAction(act::sequence({act::fn([self] {
                                        if (auto* o = self.get()) o->getChildFood(o);
                                      }),
                                      act::repeat(pulse, 3), act::fn([self] {
                                        if (auto* o = self.get()) {
                                          o->closeEff();
                                          o->_workAct = 0;
                                        }
                                      })}),
                       kPulseTag);
}

// Stopping the action also drops its closing step, so the sound and _workAct are cleared here. The
// scale is reset because a pulse cut short would leave the oven stretched.
void S_kitchen_oven::stopWork() {
  if (!isWorking()) return;
  closeEff();
  stopActionByTag(kPulseTag);
  _workAct = 0;
  setScale(ownScale(this));
}

// ---------------- Door ----------------

void S_kitchen_oven_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_kitchen_oven_door";
  _isOpen = params.get("isOpen").truthy();
  _imgName = _isOpen ? kOpen : kShut;
  _ignoreDetect = true;
}

void S_kitchen_oven_door::loadOther() {
  auto glow = Tool.loadMask(92, 62, Color3(255, 84, 20));
  glow->setPosition(50.3f, 33);
  glow->hide();
  glow->setOpacity(0);
  addChild(glow, -1);
  _red = Handle<Node>(glow);
}

void S_kitchen_oven_door::initData() {
  // Oven and door show the same state from the start.
  if (S_kitchen_oven* o = oven()) o->_isOpen = _isOpen;
  changeDoor();
}

void S_kitchen_oven_door::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

void S_kitchen_oven_door::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = Value(_isOpen);
}

void S_kitchen_oven_door::doorEvent() {
  if (_isOpen)
    closeDoor();
  else
    openDoor();
}

// Opening shows at once and is ignored only while a closing runs. The glow is stopped by its tag
// so its fades do not go on behind the open door.
void S_kitchen_oven_door::openDoor() {
  if (_isMove) return;
  _isOpen = true;
  if (Node* glow = _red.get()) {
    glow->stopActionByTag(kGlowTag);
    glow->hide();
  }
  if (S_kitchen_oven* o = oven()) {
    o->stopWork();
    o->_isOpen = true;
  }
  changeDoor();
  updateNodeData();
  soundEffect.playEffect("sfx26116007");
}

// The state changes at once, on the oven too, so a drop made during the movement already meets a
// shut oven. The picture and the heating follow after 0.06 s. Taps are ignored until the squeeze
// ends, at 0.06 + 0.1 + 0.05 = 0.21 s.
void S_kitchen_oven_door::closeDoor() {
  if (_isMove) return;
  _isMove = true;
  _isOpen = false;
  if (S_kitchen_oven* o = oven()) o->_isOpen = false;
  soundEffect.playEffect("sfx26116008");
  float s = ownScale(this);
  Handle<S_kitchen_oven_door> self = snode::handleOf(this);
  runAction(act::sequence({act::delay(0.06), act::fn([self] {
                             if (auto* d = self.get()) {
                               d->changeDoor();
                               d->heating();
                               d->updateNodeData();
                             }
                           }),
                           act::scaleTo(0.1, 0.97f * s, 0.97f * s), act::scaleTo(0.05, s, s),
                           act::fn([self] {
                             if (auto* d = self.get()) d->_isMove = false;
                           })}));
}

// The open door hangs down from _position, the shut one stands up from it. The position is set
// after the anchor, so _position is what the new anchor rests on whatever changing the anchor did
// to it.
void S_kitchen_oven_door::changeDoor() {
  if (_isOpen) {
    Tool.changeAnchorP(this, Point(0.5f, 1));
    display(kOpen);
    setPosition(_position);
    if (Node* glow = _red.get()) glow->hide();
  } else {
    Tool.changeAnchorP(this, Point(0.5f, 0));
    display(kShut);
    setPosition(_position);
  }
}

// Six fades of 0.5 s take 3 s and end at opacity 0, a little after the oven's 2.4 s of pulses.
// Only closeDoor calls this, so a door that starts out shut does not heat.
void S_kitchen_oven_door::heating() {
  if (Node* glow = _red.get()) {
    glow->stopActionByTag(kGlowTag);
    glow->show();
    glow->setOpacity(0);
    std::vector<ActionPtr> steps;
    for (int o : {150, 50, 140, 30, 120, 0}) steps.push_back(act::fadeTo(0.5, o));
    glow->runAction(act::sequence(steps), kGlowTag);
  }
  if (S_kitchen_oven* o = oven()) o->startWork();
}

TOWN_PACKAGE_CLASS("zvhome", S_kitchen_oven::kModule, S_kitchen_oven);
TOWN_PACKAGE_CLASS("zvhome", S_kitchen_oven_door::kModule, S_kitchen_oven_door);

}  // namespace town::zvhome
