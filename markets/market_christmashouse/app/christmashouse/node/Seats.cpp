/*
 * Sets up a chair, the tree's base and a carpet, and decides what a dropped node or a touch does
 * to them. The chair keeps its seat flag in `_status`: initData and staticJudgeNode set it to 1
 * when a character sits, roleTouchBegan clears it once that character stands up, and drops are
 * taken in only while it is 0. The carpet hands its touches on through passBegin, passMove and
 * passEnd, holding moves back until the finger has travelled far enough.
 */
#include "app/christmashouse/node/Seats.h"

#include "app/christmashouse/node/ChristmasNode.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

// ---------------- Chair ----------------

void S_chair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_chair";
  _imgName = "christmashouse/static/chair.png";
  _tag = params.get("tag").asInt(1);
  _canPlaceRole = true;
  _status = 0;
}

void S_chair::loadOther() {
  if (_tag == 2) setFlippedX(true);
  _center = Point(50, 60);
  _rect = Rect(0, 53, 100, 20);
}

// Props count as well as characters, so a chair with a prop on it refuses a character although
// `_status` is still 0.
bool S_chair::hasAnyChild() const {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && (isProp(l) || isRole(l))) return true;
  return false;
}

void S_chair::initData() {
  for (auto& c : getChildren()) {
    auto* role = dynamic_cast<GenericRole*>(c.get());
    if (!role || role->isRemoved()) continue;
    role->sitAction();
    float s = getScaleX() != 0 ? getScaleX() : 1;
    // Dividing by the chair's scale cancels what the child inherits: with `_size` 1 and a chair at
    // 0.5 the character gets 2 and shows at 1. A scale of 0 counts as 1 to avoid dividing by zero.
    role->setScale(role->_size / s);
    _status = 1;
  }
}

// False is returned only for a null or gone node. A refused one is put on the floor here, so the
// drop still counts as handled.
bool S_chair::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  Drop d = dropOf(node, this, false);
  Point p = d.p;
  bool placed = false;
  if (p.y > 10 && p.y <= 140 && _status == 0) {
    if (auto* role = dynamic_cast<GenericRole*>(node); role && isRole(node) && role->_status == 1) {
      if (!hasAnyChild()) {
        _status = 1;
        float dist = role->sitAction();
        // The distance from sitAction lowers the character below the seat point: 20 puts it at y
        // 40.
        placeBottom(node, this, Point(_center.x, _center.y - dist));
        placed = true;
      }
    } else if (isProp(node) && d.w < kMaxPropWidth) {
      // A prop 40 wide is kept between x 20 and 80 and between y 53 and 73.
      Tool.limitNodePos(p, d.w / 2, 100 - d.w / 2, _rect.getMinY(), _rect.getMaxY());
      placeBottom(node, this, p);
      placed = true;
    }
  }
  if (placed) return true;
  // Refused: onto the floor in front of the chair.
  if (p.x < 0 || p.x > getContentSize().width)
    placeFloorFor(node, -50);
  else if (_tag == 2)
    placeFloorFor(node, 0, false);
  else
    placeFloorFor(node, -50);
  return true;
}

void S_chair::roleTouchBegan(LifeNode* node) {
  if (standUp(node)) _status = 0;
}

// ---------------- Tree base ----------------

void S_tree_seat::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_tree_seat";
  _imgName = "christmashouse/static/tree/2/seat.png";
}

// ---------------- Carpet ----------------

void S_carpet::ctor(const Value& params) {
  S_baseCarpet::ctor(params);
  _imgName = "christmashouse/static/carpet/" + std::to_string(_tag) + ".png";
  _isBright = true;
  _ignoreTouch = params.get("ignoreTouch").truthy();
  _ignoreDetect = true;
}

void S_carpet::onTouchBegan2(float x, float y, const Touches& t) {
  _startPoint = Point(x, y);
  S_baseCarpet::onTouchBegan2(x, y, t);
  passBegin(this, x, y, t);
}

void S_carpet::onTouchMoved2(float x, float y, const Touches& t) {
  // Measured straight from the touch start: (24, 32) away is exactly 40 and starts the drag.
  // Coming back nearer does not clear the flag here, so the following moves are passed on too.
  if (Point(x, y).distance(_startPoint) >= kDragDistance) _canDrag = true;
  if (_canDrag) passMove(this, x, y, t);
}

void S_carpet::onTouchEnded2(float x, float y, const Touches& t) { passEnd(this, x, y, t); }

TOWN_PACKAGE_CLASS("christmashouse", S_chair::kModule, S_chair);
TOWN_PACKAGE_CLASS("christmashouse", S_tree_seat::kModule, S_tree_seat);
TOWN_PACKAGE_CLASS("christmashouse", S_carpet::kModule, S_carpet);

}  // namespace town::christmashouse
