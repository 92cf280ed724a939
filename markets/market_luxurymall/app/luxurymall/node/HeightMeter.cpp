/*
 * Measures a character dropped on the meter and sets the pointer and the number from its drawn
 * height. `staticJudgeNode` records the character, places it and calls `changePointer`, which sets
 * the pointer's lower limit and position, redraws the number and saves the height. Restoring
 * starts from the pointer: its `initData` registers it with the meter and then runs the meter's
 * own `initData`. Picking the character up undoes the measurement.
 */
#include "app/luxurymall/node/HeightMeter.h"

#include <cmath>

#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/services/analytics.h"
#include "host/services/sound.h"
#include "host/tools/reach_sweep.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

// ---------------- Meter ----------------

void S_measurement::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_measurement";
  _imgName = "luxurymall/1/static/measurement/1.png";
  _canPlaceRole = true;
  Value y = params.get("posY");
  if (y.isNumber()) _posY = float(y.asNumber());
}

void S_measurement::loadOther() {
  Sprite::create("luxurymall/1/static/measurement/3.png")->p(64.7f, -3)->to(this, 0);
}

S_pointer* S_measurement::pointer() const {
  auto* p = dynamic_cast<S_pointer*>(_pointer.get());
  return p && !isNodeGone(p) ? p : nullptr;
}

LifeNode* S_measurement::nowRole() const {
  LifeNode* r = _nowRole.get();
  return r && !isNodeGone(r) ? r : nullptr;
}

// Does nothing until a pointer is registered; `S_pointer::initData` calls it again after
// registering, so either node may be initialised first. With a saved `_posY` the pointer returns
// to that height, otherwise the character is measured afresh.
void S_measurement::initData() {
  if (!pointer()) return;
  for (auto& c : getChildren())
    if (LifeNode* l = asLife(c.get()); isRole(l)) {
      _nowRole = handleOf(l);
      changePointer(l, _posY);
    }
}

// A box 200 high gives 222, or 210 for "zv" and 205 for "capsule"; a box of 290 reaches 312 and is
// cut to 300.
float S_measurement::measuredHeight(float boxHeight, const std::string& category) {
  float h = boxHeight + 22;
  if (category == "zv") h -= 12;
  if (category == "capsule") h -= 17;
  return std::min(h, kMaxHeight);
}

float S_measurement::drawnHeight(LifeNode* role) { return sweep::shownBox(role).size.height; }

void S_measurement::changePointer(LifeNode* node, std::optional<float> forceY) {
  S_pointer* p = pointer();
  LifeNode* role = nowRole();
  if (!p || !role || !node) return;
  float h = measuredHeight(drawnHeight(role), role->_categoryName);
  // The lower drag limit is taken before `forceY` replaces the height, so a restored position does
  // not become the limit.
  p->_minY = h;
  if (forceY) h = *forceY;
  p->setPositionY(h);
  changeHight(h);
  setSavedParam(this, "posY", h);
}

void S_measurement::removeNum() {
  if (Node* n = _num.get(); n && !isNodeGone(n)) n->remove();
  _num = Handle<Node>();
  _shownNumber = -1;
}

// The number is the pointer height times 0.6, rounded down: 222 gives 133.2 and shows 133. The
// previous number is removed first, so two never overlap.
void S_measurement::changeHight(float value) {
  removeNum();
  int shown = int(std::floor(value * 0.6f));
  NodePtr num = Tool.loadNum("common/number/4/", shown, 7, 5);
  if (!num) return;
  num->setPosition(50, 340);
  num->setColor(Color3(228, 109, 120));
  num->setOpacity(255);
  num->setScale(0.9f);
  num->to(this, 1);
  _num = num;
  _shownNumber = shown;
}

void S_measurement::partNodeFall(LifeNode* node) {
  if (auto* r = dynamic_cast<GenericRole*>(node)) r->roleNodeFall();
}

bool S_measurement::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  Size cs = getContentSize();
  if (isRole(node) && p.y > -60) {
    if (nowRole() || getChildren().size() > 3) return false;
    statsOP.record("recordzvmkfst069");
    // Equal y limits put the feet at 20 wherever the drop was. The x limits follow the box width:
    // 100 wide keeps the centre at 61 or more.
    clampPoint(p, box.size.width / 2 + 11, cs.width - box.size.width / 2 - 5, 20.0f, 20.0f);
    // Has to be set before `changePointer`, which returns early when there is no current
    // character.
    _nowRole = handleOf(node);
    auto* r = dynamic_cast<GenericRole*>(node);
    if (r && N.random(1, 3) <= 2) r->play_happy();
    soundEffect.playEffect("sfx26115011");
    partNodeFall(node);
    PlaceParams how;
    how.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    how.z = 2;
    how.noSnd = true;
    node->placeNode(this, how);
    // Measured once placed: at the size it stands on the meter, not the size it was carried
    // at (a character taken from the role bar still has the bar's size when let go).
    changePointer(node);
    return true;
  }
  // Only other nodes can pass here: a character too low for the branch above, at -60 or less, also
  // fails the -20 test.
  if (box.size.width <= 2 * cs.width && box.size.height <= cs.height - 20 && p.y >= -20 && !nowRole()) {
    clampPoint(p, box.size.width / 2 + 15, cs.width - box.size.width / 2 - 15, 10.0f, 25.0f);
    putInto(node, this, p);
    return true;
  }
  return false;
}

void S_measurement::roleTouchBegan(LifeNode* node) {
  if (auto* r = dynamic_cast<GenericRole*>(node)) {
    r->recovery();
    r->setIgnoreDetect();
  }
  // Frees the platform for the next character, since a drop is refused while `nowRole` finds one.
  _nowRole = Handle<LifeNode>();
  if (S_pointer* p = pointer()) p->_minY = S_pointer::kMinY;
  removeNum();
  if (_myInfo.isTable() && _myInfo.get("params").isTable()) {
    Value params = _myInfo.get("params");
    params.erase("posY");
  }
  _posY.reset();
}

// ---------------- Pointer ----------------

void S_pointer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pointer";
  _ignoreDetect = true;
}

void S_pointer::initData() {
  auto* meter = dynamic_cast<S_measurement*>(getParent());
  if (!meter || meter->_categoryName != "s_measurement") return;
  meter->_pointer = handleOf<LifeNode>(this);
  meter->initData();
}

// With `_minY` at 222, a finger at 100 gives 222, at 250 gives 250 and at 300 gives 290.
float S_pointer::dragY(float y) const {
  if (y >= kMaxY) return kMaxY;
  if (y <= _minY) return _minY;
  return y;
}

void S_pointer::onTouchBegan2(float, float, const Touches&) {
  setScale(relativeScale(getParent(), 1.1f * _size));
  soundEffect.playEffect("sfx26115009");
}

void S_pointer::onTouchMoved2(float x, float y, const Touches&) {
  Node* meter = getParent();
  if (!meter) return;
  setPositionY(dragY(meter->convertToNodeSpace(Point(x, y)).y));
}

void S_pointer::onTouchEnded2(float, float, const Touches&) {
  setScale(relativeScale(getParent(), _size));
  soundEffect.playEffect("sfx26115010");
}

#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_measurement);
MALL_CLASS(S_pointer);
#undef MALL_CLASS

}  // namespace town::luxurymall
