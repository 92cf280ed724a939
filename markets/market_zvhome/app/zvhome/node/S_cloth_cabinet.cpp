/*
 * Stores props in a two-part wardrobe whose sliding doors decide which half can be reached.
 * `_statusPair` holds the left and right halves; it is derived from the `_status` of the door
 * children, and the doors ask for a new calculation when they start and whenever they are tapped.
 * A drop on the wardrobe is measured, matched to an open compartment and clamped to its shelf. The
 * doors animate their own slide and write their state back on exit, and the hanger only configures
 * its base class.
 */
#include "app/zvhome/node/S_cloth_cabinet.h"

#include <vector>

#include "app/zvhome/node/UpperKit.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {
// Null gives false here and in `isGlasses`, so the result of `asLife` can be passed in unchecked.
bool isRemote(const LifeNode* n) { return n && n->_categoryName == "d_tvController"; }
bool isGlasses(const LifeNode* n) { return n && n->_categoryName == "d_glasses"; }
}  // namespace

// ---------------- Wardrobe ----------------

void S_cloth_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cloth_cabinet";
  _imgName = "zvhome/2/static/clothcabinet/master.png";
  _ignoreTouch = true;
  Value st = params.get("status");
  // A missing or shorter table leaves the pair at its default.
  if (st.isTable() && st.size() >= 2)
    _statusPair = {st.at(0).asInt(kCovered), st.at(1).asInt(kCovered)};
}

void S_cloth_cabinet::initData() {
  // Walks a copy of the child list, so a change to the list during the loop cannot invalidate the
  // iteration.
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (isGlasses(l)) kit::showScaled(l, 0.75f);
    if (isRemote(l)) {
      l->setRotation(90);
      l->updateNodeData();
    }
  }
}

// Both halves start open and each door covers the one it stands over. With both doors closed both
// halves are covered; opening the left one moves it over the right half and gives open, covered;
// opening both swaps them and covers both again.
void S_cloth_cabinet::adjustCabinetStatus() {
  _statusPair = {kOpen, kOpen};
  for (auto& c : getChildren()) {
    auto* door = dynamic_cast<S_sliding_door*>(c.get());
    if (!door || isNodeGone(door)) continue;
    _statusPair[door->standsLeft() ? 0 : 1] = kCovered;
  }
}

// Changes `pos` only when an open compartment matches. An item 100 wide is held between x 75 and
// 160 on the left and between 275 and 355 on the right, where y 105 separates the lower shelf from
// the upper. Exactly x 200, or y 105 on the right, matches nothing.
bool S_cloth_cabinet::judgeDynamicNode(LifeNode* node, Point& pos, float w) {
  (void)node;
  float x = pos.x, y = pos.y;
  if (x > 0 && x < 200 && _statusPair[0] == kOpen) {
    Tool.limitNodePos(pos, 25 + w / 2, 210 - w / 2, 50, 65);
    return true;
  }
  if (x > 200 && y < 105 && _statusPair[1] == kOpen) {
    Tool.limitNodePos(pos, 225 + w / 2, 405 - w / 2, 50, 65);
    return true;
  }
  if (x > 200 && y > 105 && _statusPair[1] == kOpen) {
    Tool.limitNodePos(pos, 225 + w / 2, 405 - w / 2, 140, 150);
    return true;
  }
  return false;
}

bool S_cloth_cabinet::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // The remote lies turned by 90 degrees, so it must be turned before its box is measured for the
  // size test and the clamp.
  if (isRemote(node)) {
    node->setRotation(90);
    node->updateNodeData();
  }
  kit::Drop d = kit::interactiveDrop(node, this);
  Node* parent = node->getParent();
  float Y = parent ? parent->convertToWorldSpace(node->getPosition()).y : node->getPositionY();
  // Too large for any compartment: settled on the floor at once, before doors or position are
  // looked at.
  if (d.w > 185 || d.h > 150) {
    placeFloorFor(node, 0, true);
    return true;
  }
  Point pos = d.p;
  bool zone = kit::isProp(node) && judgeDynamicNode(node, pos, d.w);
  // `Y` is the height of the node's own position in the world, not of its box's bottom; below the
  // scaled 280 line even an open compartment refuses.
  if (Y < 280 * kit::stripScale() || !zone) return false;
  std::optional<float> shown;
  if (isGlasses(node)) shown = 0.75f * node->_size;
  kit::placeBottom(node, this, pos, PlaceParams(), shown);
  return true;
}

// ---------------- Sliding door ----------------

void S_sliding_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_sliding_door";
  // Any `dir` other than "right" means left, and any status other than `kOpen` means closed.
  _dir = params.get("dir").asString("left") == "right" ? "right" : "left";
  _prePath = params.get("prePath").asString(_prePath);
  _status = params.get("status").asInt(kClosed) == kOpen ? kOpen : kClosed;
  _imgName = _prePath + _dir + "door.png";
}

void S_sliding_door::onRender() {
  StaticNode::onRender();
  if (auto* cab = dynamic_cast<S_cloth_cabinet*>(getParent()))
    _cabinet = Handle<S_cloth_cabinet>(cab->selfAs<S_cloth_cabinet>());
}

bool S_sliding_door::standsLeft() const {
  // A closed door covers its own side; an open one stands over the other half.
  return (_dir == "left") == (_status == kClosed);
}

Point S_sliding_door::placeForStatus() const { return Point(standsLeft() ? kLeftX : kRightX, kY); }

// The cabinet reads each door's `_status` and not its position, so it can be updated before this
// door is moved into place.
void S_sliding_door::initData() {
  if (S_cloth_cabinet* cab = _cabinet.get()) cab->adjustCabinetStatus();
  setPosition(placeForStatus());
  updateNodeData();
}

void S_sliding_door::onTouchBegan2(float x, float y, const Touches& t) {
  (void)x, (void)y, (void)t;
  doorEvent();
}

void S_sliding_door::doorEvent() {
  // Taps during a slide are ignored; a second slide on top of the first would end away from both
  // resting places.
  if (_isDoorMove) return;
  _status = _status == kOpen ? kClosed : kOpen;
  // Must follow the status change it reads. The halves therefore switch as the slide begins, not
  // when it ends.
  if (S_cloth_cabinet* cab = _cabinet.get()) cab->adjustCabinetStatus();
  if (_status == kOpen)
    openDoor();
  else
    closeDoor();
}

// The left door opens to the right and the right door to the left; closing reverses both.
void S_sliding_door::openDoor() { slide(_dir == "left" ? 1 : -1); }

void S_sliding_door::closeDoor() { slide(_dir == "right" ? 1 : -1); }

// Moves by `kSlide` in direction `d`, then swings back 20 and forward 20, so the net travel is
// exactly `kSlide` after 0.8 seconds. The door accepts taps again only in the last step.
void S_sliding_door::slide(int d) {
  _isDoorMove = true;
  soundEffect.playEffect("sfx26116058");
  float f = float(d);
  Handle<S_sliding_door> h(selfAs<S_sliding_door>());
  runAction(act::sequence({act::moveBy(0.3, Point(kSlide * f, 0)), act::fn([h] {
                             if (auto* s = h.get()) s->updateNodeData();
                           }),
                           act::moveBy(0.2, Point(-20 * f, 0)), act::moveBy(0.3, Point(20 * f, 0)),
                           act::fn([h] {
                             S_sliding_door* s = h.get();
                             if (!s || isNodeGone(s)) return;
                             s->_isDoorMove = false;
                             s->updateNodeData();
                           })}));
}

// Within the door's width a drop at any height goes to the floor in front, so nothing passes
// through the door into the half behind it.
bool S_sliding_door::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  kit::Drop d = kit::interactiveDrop(node, this);
  if (!(d.p.x > 0 && d.p.x < getContentSize().width)) return false;
  node->placeFloor(kit::furnitureFloorPoint(this, node, -45, false));
  return true;
}

void S_sliding_door::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // Uses the same key that `ctor` reads, so a door built again from this info starts in the state
  // it was left in.
  if (_myInfo.isTable()) _myInfo["params"]["status"] = Value(_status);
}

// ---------------- Hanger ----------------

void S_hanger::ctor(const Value& params) {
  S_baseHanger::ctor(params);
  _categoryName = "s_hanger";
  // Set after the base `ctor` so that these values are the ones that stand. The anchor puts the
  // node's position at the middle of its top edge.
  _anchor = Point(0.5f, 1);
  _point = Point(22.9f, 18);
  _imgName = "zvhome/2/static/clothcabinet/hanger1.png";
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_cloth_cabinet", S_cloth_cabinet);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_sliding_door", S_sliding_door);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_hanger", S_hanger);

}  // namespace town::zvhome
