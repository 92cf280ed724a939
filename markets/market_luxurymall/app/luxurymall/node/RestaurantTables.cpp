/*
 * Toggles a dining table's hologram menu on a tap, seats props on the oval top, and sets the
 * waiter's tray limits. The status is 1 with the menu closed and 2 with it open. A tap flips and
 * saves it, then tells the menu registered in the table's `_order` field. With no live menu there,
 * the status still flips and the menu call is skipped.
 */
#include "app/luxurymall/node/RestaurantTables.h"

#include <any>
#include <cmath>

#include "app/luxurymall/node/RestaurantKitchen.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_robotPlate", S_robotPlate);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_restaurant_table", S_restaurant_table);

void S_robotPlate::ctor(const Value& params) {
  S_baseRobotPlate::ctor(params);
  _ignoreTouch = true;
}

const RobotPlateValues& S_robotPlate::values() const {
  static const RobotPlateValues v = [] {
    RobotPlateValues r;
    r.size = Size(116, 130);
    r.widthMargin = 20;
    r.maxHeight = 100;
    r.maxChildren = 10;
    r.minY = 4;
    r.maxY = 10;
    r.refusedFall = false;
    r.worldBox = true;
    return r;
  }();
  return v;
}

void S_restaurant_table::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_restaurant_table";
  _imgName = "luxurymall/3/static/table.png";
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 2;
}

// The pointer form of any_cast gives null unless the field holds exactly a Handle<LifeNode>, so a
// menu stored under another handle type counts as no menu.
S_restaurant_order* S_restaurant_table::order() const {
  auto it = fields.find("_order");
  if (it == fields.end()) return nullptr;
  auto h = std::any_cast<Handle<LifeNode>>(&it->second);
  auto* o = h ? dynamic_cast<S_restaurant_order*>(h->get()) : nullptr;
  return o && !isNodeGone(o) ? o : nullptr;
}

void S_restaurant_table::initData() {
  if (_status == 2) openScreen(true);
}

// A point is inside when its distances to the two foci add up to at most 2a. `offsetA` widens that
// sum, not the gap to the rim: with a = 82, b = 30 and 50 extra, the limit of 214 reaches 25 past
// the rim sideways but 45 straight up.
std::optional<Point> S_restaurant_table::getOnTablePos(float x1, float y1, float a, float b, float x, float y,
                                                       float offsetA) {
  float f = std::sqrt(std::max(0.f, a * a - b * b));
  float s = std::hypot(x - (x1 - f), y - y1) + std::hypot(x - (x1 + f), y - y1);
  if (s <= 2 * a) return Point(x, y);
  if (s <= 2 * a + offsetA) {
    float alpha = std::atan2(y - y1, x - x1);
    return Point(x1 + a * std::cos(alpha), y1 + b * std::sin(alpha));
  }
  return std::nullopt;
}

// The second try's huge offset lets every drop over the face reach the rim branch. Returning false
// leaves the node unplaced.
bool S_restaurant_table::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  auto p = getOnTablePos(106, 110, 82, 30, b.p.x, b.p.y, 50);
  // Let go anywhere else over the table's face, it goes onto the top's rim nearest to it.
  if (!p && overFace(b, getContentSize())) p = getOnTablePos(106, 110, 80, 28, b.p.x, b.p.y, 1e6f);
  if (!p) return false;
  putInto(node, this, *p);
  return true;
}

void S_restaurant_table::onTouchBegan2(float x, float y, const Touches& t) {
  // The menu toggles on the press, and only on an opaque pixel, while `tap_` gets the whole
  // gesture either way.
  if (isTouchNotAlpha(x, y)) clickEvent();
  tap_.began(this, x, y, t);
}

void S_restaurant_table::onTouchMoved2(float x, float y, const Touches& t) { tap_.movedTo(this, x, y, t); }
void S_restaurant_table::onTouchEnded2(float x, float y, const Touches& t) { tap_.ended(this, x, y, t); }

void S_restaurant_table::clickEvent() {
  if (_isSceenAct) return;
  _isSceenAct = true;
  // 1 % 2 + 1 gives 2, and 2 % 2 + 1 gives 1.
  _status = _status % 2 + 1;
  if (_status == 1)
    closeScreen();
  else
    openScreen(false);
  beClickAct();
  LifeTool.saveNodeInfo(this, "status", _status);
}

void S_restaurant_table::openScreen(bool isInit) {
  if (auto* o = order()) o->openOrder(isInit);
}

void S_restaurant_table::closeScreen() {
  if (auto* o = order()) o->closeOrder();
}

void S_restaurant_table::beClickAct() {
  // The bounce is relative to the table's own scale and ends on it. Its last step releases
  // `_isSceenAct`, so further taps are ignored for about 0.26 s.
  float s = relativeScale(getParent(), _size);
  Handle<S_restaurant_table> self = snode::handleOf(this);
  runAction(act::sequence({act::ease(act::scaleTo(0.09, s, 0.95f * s), "sineout"),
                           act::ease(act::scaleTo(0.04, s, 1.02f * s), "sineout"),
                           act::ease(act::scaleTo(0.03, s, s), "sineout"), act::delay(0.1), act::fn([self] {
                             if (auto* t = self.get(); t && !isNodeGone(t)) t->_isSceenAct = false;
                           })}));
}

}  // namespace town::luxurymall
