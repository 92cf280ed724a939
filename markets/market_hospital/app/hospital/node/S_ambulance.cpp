/*
 * Runs the ambulance's compartment, its two switches and the sliding door. The door node owns the
 * open or closed status and passes it to the ambulance, which keeps it in _isclose and arms or
 * disarms a mask node placed beside it on the parent. While armed, the mask sends taps to the door
 * and drops to staticJudgeNode, which puts things inside or on the floor. The door hands its
 * handle to the ambulance in loadOther, and the mask's taps depend on that. Switch states and door
 * status go into _myInfo on exit.
 */
#include "app/hospital/node/S_ambulance.h"

#include <algorithm>

#include "app/hospital/node/S_normal.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::hospital {

namespace {
constexpr const char* kDir = "hospital/1/static/ambulance/";
std::string pic(const std::string& rest) { return std::string(kDir) + rest; }
}  // namespace

void S_ambulance::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ambulance";
  _imgName = pic("1.png");
  _status = 0;
  _canPlaceRole = true;
  // Only 2 means off; a missing or odd value counts as 1, which is on.
  _openTag = params.get("openTag").asInt(1) == 2 ? 2 : 1;
  _openTag2 = params.get("openTag2").asInt(1) == 2 ? 2 : 1;
}

void S_ambulance::onRender() {
  StaticNode::onRender();
  snode::addPicture(this, pic("mask.png"), Point(310.0f, 304.2f), 1000);
  if (Node* parent = getParent()) {
    // Anchored at its top middle, the 240 by 300 mask reaches from y 500 down to 200 in the
    // parent's space, whatever the ambulance's own y is.
    Value params = Value::object({{"position", Value(Point(_position.x + 50, 500))}, {"anchor", Value(Point(0.5f, 1))}});
    auto mask = S_normal::create(params, nullptr, 0);
    mask->setContentSize(Size(240, 300));
    parent->addChild(mask, -7000);
    // The mask belongs to the parent and can outlive the ambulance, so its callbacks hold a handle
    // and check it before use.
    Handle<S_ambulance> me = snode::handleOf(this);
    mask->onTap = [me](float x, float y, const Touches& t) {
      if (S_ambulance* a = me.get(); a && a->_door) a->_door->onTouchBegan2(x, y, t);
    };
    mask->onDrop = [me](LifeNode* node) {
      if (S_ambulance* a = me.get()) return a->staticJudgeNode(node);
      return false;
    };
    mask->updateNodeData();
    _mask = Handle<S_normal>(mask);
  }
  if (Sprite* m = _machine.get()) {
    Rect b = m->getBoundingBox();
    // Widens the machine's tap area by 5 to the left, 25 to the right, 10 below and 20 above.
    _rect = Rect(b.origin.x - 5, b.origin.y - 10, b.size.width + 30, b.size.height + 30);
  }
  // Open until the door says otherwise.
  openDoor();
}

void S_ambulance::loadOther() {
  loadMachine();
  snode::addPicture(this, pic("carmask.png"), Point(690.6f, 234.1f), 998);
  _lamp = Handle<Sprite>(snode::addPicture(this, pic("lamp/1.png"), Point(773.6f, 161.9f), 999));
  _light = Handle<Sprite>(snode::addPicture(this, pic("lamp/2.png"), Point(763.2f, 156.3f), 999, Point(0, 0.5f)));
  _lamp->setVisible(_openTag2 == 1);
  _light->setVisible(_openTag2 == 1);
}

void S_ambulance::loadMachine() {
  auto machine = snode::addPicture(this, pic("machine/machine.png"), Point(378.9f, 351.6f), 0);
  snode::addPicture(machine.get(), pic("machine/hand.png"), Point(72.3f, 81.3f), 0);
  snode::addPicture(machine.get(), pic("machine/hand.png"), Point(31.2f, 82.0f), 0)->setFlippedX(true);
  auto screen = snode::addPicture(this, pic("machine/1.png"), Point(368.5f, 349.5f), 0);
  screen->setScale(1.18f);
  std::vector<ActionPtr> frames;
  Handle<Sprite> sh(screen);
  for (int i = 1; i <= 7; ++i) {
    frames.push_back(act::fn([sh, i] {
      if (Sprite* s = sh.get()) s->display(pic("machine/" + std::to_string(i) + ".png"));
    }));
    frames.push_back(act::delay(0.1));
  }
  screen->runAction(act::repeatForever(act::sequence(frames)));
  // Switching off just hides the screen; the loop of seven frames, 0.7 seconds a round, is not
  // stopped.
  screen->setVisible(_openTag == 1);
  _machine = sh;
}

// With the door open the mask must not catch touches meant for the compartment, so it steps aside.
// Before onRender has made the mask, only the flag changes.
void S_ambulance::openDoor() {
  if (S_normal* m = _mask.get()) {
    m->_ignoreTouch = true;
    m->_ignoreDetect = true;
  }
  _isclose = false;
}

void S_ambulance::closeDoor() {
  if (S_normal* m = _mask.get()) {
    m->_ignoreTouch = false;
    m->_ignoreDetect = false;
  }
  _isclose = true;
}

void S_ambulance::onTouchBegan2(float x, float y, const Touches&) {
  Point p = convertToNodeSpace(Point(x, y));
  if (_rect.containsPoint(p)) {
    _openTag = _openTag == 1 ? 2 : 1;
    if (Sprite* m = _machine.get()) m->setVisible(_openTag == 1);
    soundEffect.playEffect(_openTag == 1 ? "sfx26115001" : "sfx26115002");
  }
  // The test does not ask whether the lamp is visible, so a lamp that is off can be tapped on
  // again.
  if (Sprite* lamp = _lamp.get(); lamp && lamp->getBoundingBox().containsPoint(p)) {
    _openTag2 = _openTag2 == 1 ? 2 : 1;
    lamp->setVisible(_openTag2 == 1);
    if (Sprite* l = _light.get()) l->setVisible(_openTag2 == 1);
    soundEffect.playEffect(_openTag2 == 1 ? "sfx26106006" : "sfx26106005");
  }
}

// Returns true for any node but null, even when it ends on the floor, since the drop has been
// dealt with either way.
bool S_ambulance::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  snode::DropBox drop = snode::dropBox(node, this);
  float w = drop.w, h = drop.h;
  Point p = drop.p;
  const Rect& d = _doorRect;
  bool target = false;
  if (node->_myType == "RoleNode" && d.containsPoint(p)) {
    target = true;
    // Keeps the character's sides inside the compartment: with w 100 the x range is 370 to 473.
    // The height is then fixed at the lower edge of _doorRect.
    Tool.limitNodePos(p, 320 + w / 2, 550 - w / 2 - 27, std::nullopt, std::nullopt);
    p.y = 130;
  } else if (node->_myType == "DynamicNode" && w < 230 && h < 300) {
    Point c = p - Tool.getChangeAnchorOffset(node, Point(0.5f, 0.5f));
    if (d.containsPoint(c) && p.y >= 30 && p.x >= 330 && p.x <= 610) {
      target = true;
      if (_tableRect.containsPoint(p) && w <= 105 && h <= 100)
        Tool.limitNodePos(p, 462 + w / 2, 557 - w / 2, 214.f, 234.f);
      else
        Tool.limitNodePos(p, 320 + w / 2, 550 - w / 2, 130.f, 135.f);
    }
  }
  // The stretcher has no limit on its size or on the x of the drop, and this comes after the
  // general cases so that its own range replaces theirs.
  if (node->_categoryName == "d_stretcher" && p.y >= 0) {
    target = true;
    Tool.limitNodePos(p, 220 + w / 2, 550 - w / 2, 130.f, 140.f);
  }
  // With the door closed even a fitting drop falls through to the floor.
  if (target && !_isclose) {
    PlaceParams pp;
    pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    // Tall nodes are shrunk: h 250 gives 0.9, while h 150 keeps the node's own size, or 1 if that
    // is 0.
    pp.size = h >= 220 ? 0.9f : (node->_size != 0 ? node->_size : 1);
    bool role = node->_myType == "RoleNode";
    node->placeNode(this, pp);
    if (role) soundEffect.playEffect("sfx26101021");
    return true;
  }
  placeFloorFor(node);
  return true;
}

void S_ambulance::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (!_myInfo.isTable()) return;
  _myInfo["params"]["openTag"] = _openTag;
  _myInfo["params"]["openTag2"] = _openTag2;
}

// ---------------- Door ----------------

void S_ambulance_door::ctor(const Value& params) {
  S_baseDoor::ctor(params);
  _categoryName = "s_ambulance_door";
  _imgName = pic("2.png");
  _ignoreDetect = true;
  _anchor = Point(0, 0.5f);
  _size = 1;
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _saveStatus = false;
}

void S_ambulance_door::loadOther() {
  if (S_ambulance* a = ambulance()) a->_door = snode::handleOf(this);
}

void S_ambulance_door::initData() {
  S_ambulance* a = ambulance();
  if (_status == 2) {
    if (a) a->closeDoor();
    // A door saved as closed is put in place without a slide, at 76.3 + 235 = 311.3.
    setPositionX(S_ambulance::kDoorOpenX + S_ambulance::kDoorShift);
    _isOpen = false;
  } else {
    if (a) a->openDoor();
    _isOpen = true;
  }
}

void S_ambulance_door::doorEvent() {
  // Taps are ignored until the last step of the running slide clears the flag, so a tap cannot
  // start a second relative move on top of the first.
  if (_isDoorMove) return;
  // Swaps the two states: 1 % 2 + 1 is 2, and 2 % 2 + 1 is 1.
  _status = _status % 2 + 1;
  S_ambulance* a = ambulance();
  if (_status == 1) {
    openDoor();
    if (a) a->openDoor();
  } else {
    closeDoor();
    if (a) a->closeDoor();
  }
}

void S_ambulance_door::openDoor(bool) {
  if (_openSound) sound.stop(_openSound);
  _openSound = soundEffect.playEffect("sfx26104058");
  _isDoorMove = true;
  _isOpen = true;
  Handle<S_ambulance_door> me = snode::handleOf(this);
  runAction(act::sequence({act::spawn({act::ease(act::moveBy(0.45, Point(-S_ambulance::kDoorShift, 0)), "out", 1),
                                       act::jumpBy(0.2, Point(0, 0), 15, 1)}),
                           act::fn([me] {
                             if (auto* d = me.get()) d->_isDoorMove = false;
                           })}));
}

void S_ambulance_door::closeDoor(bool) {
  if (_closeSound) sound.stop(_closeSound);
  _closeSound = soundEffect.playEffect("sfx26104059");
  _isDoorMove = true;
  _isOpen = false;
  if (S_ambulance* a = ambulance()) a->closeDoor();
  Handle<S_ambulance_door> me = snode::handleOf(this);
  runAction(act::sequence({act::moveBy(0.4, Point(S_ambulance::kDoorShift, 0)), act::jumpBy(0.1, Point(0, 0), -10, 1),
                           act::fn([me] {
                             if (auto* d = me.get()) d->_isDoorMove = false;
                           })}));
}

void S_ambulance_door::placeFloorFor(LifeNode* node, float disy, bool) {
  if (!node) return;
  node->setScale(node->_size * snode::stripScale());
  node->placeFloor(LifeTool.getFloorPoint(node, disy));
}

void S_ambulance_door::onExitTransitionStart() {
  S_baseDoor::onExitTransitionStart();
  // Stored under the key that ctor reads; initData then turns the status into a position.
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

}  // namespace town::hospital
