/*
 * Decides what happens to a character or prop dropped on the baby chair, a stool or the sales
 * counter, and slides the counter's door. The staticJudgeNode methods turn the drop into the
 * seat's own space, then place the node, pass it on, let it fall or return false to refuse it.
 * initData restores the look of what already stands there at load. The door keeps its state in
 * _status, which doorEvent also writes back to the saved parameters.
 */
#include "app/bakery/node/Seats.h"

#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/Holders.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {

// ---------------- Baby chair ----------------

void S_baby_chair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_baby_chair";
}

void S_baby_chair::loadOther() { addPicture(this, "bakery/static/babychair1.png", {36.2f, 66.4f}, 1000); }

bool S_baby_chair::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  DropBox b = dropBox(node, this, false);
  // Only a baby released at or above the chair's bottom edge is seated, and it goes to the same
  // point wherever it was let go.
  if (b.p.y >= 0 && node->_categoryName == "baby") {
    placeBottomAt(node, this, {37, 60});
    return true;
  }
  fallDown(node);
  return true;
}

void S_baby_chair::onTouchBegan2(float, float, const Touches&) {
  // Taps during the squash are ignored; otherwise getScaleX could be read in mid-squash and that
  // value would become the resting scale.
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26102052");
  float s = getScaleX();
  runAction(act::sequence({act::scaleTo(0.1, 1.1f * s, 0.9f * s), act::scaleTo(0.1, 0.9f * s, 1.1f * s),
                           act::scaleTo(0.1, s, s), act::fn([this] { _isTouch = false; })}));
}

// ---------------- Stool ----------------

void S_chair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_chair";
  _sizeX = float(params.get("sizeX").asNumber(1));
  _canPlaceRole = true;
}

void S_chair::onRender() {
  StaticNode::onRender();
  // Multiplies the scale the base render has set, so sizeX changes the width alone.
  setScaleX(getScaleX() * _sizeX);
}

void S_chair::loadOther() { _seats = {0}; }

void S_chair::initData() {
  for (auto& c : getChildren()) {
    auto* role = dynamic_cast<GenericRole*>(c.get());
    if (!role || role->isRemoved()) continue;
    role->sitAction();
    // Cancels the stool's own horizontal scale: a role of size 1 on a stool scaled 0.8 gets 1.25
    // and shows at its normal width. A scale of 0 is replaced by 1 to avoid dividing by zero.
    role->setScale(role->_size / (getScaleX() != 0 ? getScaleX() : 1));
  }
}

// Rebuilds the single seat flag from the children present, so a sitter that has left frees the
// seat without having to report it. Children with an empty _myType do not count.
void S_chair::resetSeats() {
  _seats = {0};
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && !l->_myType.empty()) _seats[0] = 1;
}

bool S_chair::staticJudgeNode(LifeNode* node) {
  // Nodes that can themselves hold characters, such as another stool or the counter, are refused.
  if (!node || isNodeGone(node) || node->_canPlaceRole) return false;
  resetSeats();
  DropBox b = dropBox(node, this, false);
  if (!(b.p.x > 0 && b.p.x < getContentSize().width && b.p.y > 0)) return false;
  if (isRole(node) && node->_status == 1) {
    if (_seats[0] != 0) return false;
    _seats[0] = 1;
    Point target(40.5f, kSeatY);
    // sitAction both starts the sitting pose and returns how far the character must be lowered for
    // it, so it has to run before the placement.
    if (auto* role = dynamic_cast<GenericRole*>(node)) target.y -= role->sitAction();
    placeBottomAt(node, this, target);
    return true;
  }
  if (isProp(node) && b.p.y > 65 && node->_categoryName != "d_filterScreen") {
    if (_seats[0] != 0) return false;
    _seats[0] = 1;
    Point p = b.p;
    // A prop keeps its drop point within the seat area: one released at (3, 100) is set down at
    // (6, 90).
    Tool.limitNodePos(p, kMinX, kMaxX, kSeatY, kMaxY);
    placeBottomAt(node, this, p);
    return true;
  }
  return false;
}

void S_chair::roleTouchBegan(LifeNode* node) {
  // A touched character whose status is no longer 1 is put through recovery; one still at status 1
  // keeps its pose.
  auto* role = dynamic_cast<GenericRole*>(node);
  if (role && role->_status != 1) role->recovery();
}

// ---------------- Sales counter ----------------

void S_cargocounter::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cargocounter";
  _canPlaceRole = true;
}

void S_cargocounter::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!isRole(l) || l->isRemoved()) continue;
    l->setScale(l->_size / (getScaleX() != 0 ? getScaleX() : 1));
    // Below zero, so that characters are drawn behind the counter's picture, as staticJudgeNode
    // also does with pp.z.
    l->setLocalZOrder(-1);
  }
}

bool S_cargocounter::canBeTouch(const Point& world) {
  for (auto& c : getChildren())
    if (auto* door = dynamic_cast<S_cargocounter_door*>(c.get());
        door && !door->isRemoved() && door->isVisible() && door->getBoundingBoxWorld().containsPoint(world))
      return false;
  return true;
}

bool S_cargocounter::isFitter(const std::string& c) {
  return c == "adult" || c == "zvMother" || c == "zvFather";
}

bool S_cargocounter::staticJudgeNode(LifeNode* node) {
  // After this line false can only come from the bread board; the other paths place the node and
  // return true.
  if (!node || isNodeGone(node) || node->_canPlaceRole) return false;
  DropBox b = dropBox(node, this, false);
  float W = getContentSize().width;
  Point p = b.p;
  if (isProp(node)) {
    // The accepted span is wider than the area props may stand on. A prop 40 wide is taken with
    // its centre between 220 and 543, then kept at 368 or more, so a drop at 250 slides right.
    if (p.y > 50 && p.x - b.w / 2 > 200 && p.x + b.w / 2 < 563) {
      Tool.limitNodePos(p, b.w / 2 + 348, W - b.w / 2 - 124, 72.f, 80.f);
      PlaceParams pp;
      pp.high = 5;
      placeBottomAt(node, this, p, pp);
      return true;
    }
  } else if (isRole(node)) {
    if (p.y > 20 && p.x - b.w / 2 > 0 && p.x + b.w / 2 < W - 86) {
      // The test above uses the drop box, while the limits use the width of the character with all
      // its child pictures, so that no part sticks out at the sides.
      float w2 = node->getCascadeBoundingBoxWorld().size.width;
      Tool.limitNodePos(p, w2 / 2, W - w2 / 2 - 86, 88.f, 88.f);
      // Characters stand at 88, the fitter kinds at 38.
      if (isFitter(node->_categoryName)) p.y -= 50;
      PlaceParams pp;
      pp.high = 5;
      pp.z = -1;
      placeBottomAt(node, this, p, pp);
      return true;
    }
  }
  // What the counter did not take near its left part is offered to the board, whose answer is
  // returned as it is, refusal included.
  if (p.x > 50 && p.x < 300) {
    auto* board = published<LifeNode>("_breadBoard");
    if (board && !isNodeGone(board)) return board->staticJudgeNode(node);
  }
  placeFloorFor(node, p.x + b.w / 2 > W ? -30.f : -20.f);
  return true;
}

// ---------------- Counter door ----------------

void S_cargocounter_door::ctor(const Value& params) {
  S_baseDoor::ctor(params);
  _categoryName = "s_cargocounter_door";
  _status = params.get("status").asInt(2);
  _ignoreDetect = true;
}

void S_cargocounter_door::initData() {
  _isOpen = _status == 1;
  // The stored position is that of the closed door. The 25 matches the net travel of openDoor, 30
  // out and 5 back.
  if (_isOpen) setPositionX(_position.x + 25);
}

void S_cargocounter_door::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

void S_cargocounter_door::doorEvent() {
  // The slides are relative moves, so one started before the last has ended would leave the door
  // off its two resting places.
  if (_isDoorMove) return;
  // Switches between 1 (open) and 2 (closed): 1 % 2 + 1 is 2, and 2 % 2 + 1 is 1.
  _status = _status % 2 + 1;
  if (_status == 1)
    openDoor();
  else
    closeDoor();
  // The constructor reads this same key, so a door rebuilt from the saved parameters comes back in
  // its last state.
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

void S_cargocounter_door::openDoor(bool) {
  soundEffect.playEffect("sfx26103035");
  _isDoorMove = true;
  _isOpen = true;
  runAction(act::sequence({act::ease(act::moveBy(0.4, {30, 0}), "sineout"), act::moveBy(0.1, {-5, 0}),
                           act::fn([this] { _isDoorMove = false; })}));
}

void S_cargocounter_door::closeDoor(bool) {
  soundEffect.playEffect("sfx26103036");
  _isDoorMove = true;
  _isOpen = false;
  runAction(act::sequence({act::ease(act::moveBy(0.5, {-25, 0}), "backout"),
                           act::fn([this] { _isDoorMove = false; })}));
}

TOWN_PACKAGE_CLASS("bakery", S_baby_chair::kModule, S_baby_chair);
TOWN_PACKAGE_CLASS("bakery", S_chair::kModule, S_chair);
TOWN_PACKAGE_CLASS("bakery", S_cargocounter::kModule, S_cargocounter);
TOWN_PACKAGE_CLASS("bakery", S_cargocounter_door::kModule, S_cargocounter_door);

}  // namespace town::bakery
