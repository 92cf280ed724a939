/*
 * Moves a column of shelves in small steps, driven by a 60 Hz timer or by the finger. Both paths
 * end in scroll, which wraps, sorts, refills and updates each shelf. initData has to collect the
 * shelves first, since the loop and the ring length both come from that list. A touch stops the
 * timer and its end starts it again.
 */
#include "app/snackstreet/node/S_hamburger_rack.h"

#include "app/snackstreet/layer/MainLayer.h"
#include "app/snackstreet/node/S_hamburger_bar.h"
#include "host/life_tool.h"
#include "host/package.h"

namespace town::snackstreet {

void S_hamburger_rack::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_hamburger_rack";
  _imgName = "snackstreet/static/hamburger/rack/1.png";
}

void S_hamburger_rack::loadOther() {
  Size s = getContentSize();
  addPicture(this, "snackstreet/static/hamburger/rack/2.png", {s.width / 2, s.height / 2}, 9999);
  autoScroll();
}

void S_hamburger_rack::initData() {
  _items.clear();
  for (auto& c : getChildren()) {
    auto* bar = dynamic_cast<S_hamburger_bar*>(c.get());
    if (bar && !bar->isRemoved() && bar->_categoryName == "s_hamburger_bar")
      _items.emplace_back(std::static_pointer_cast<S_hamburger_bar>(bar->self()));
  }
  // The ring length follows this count, not the live shelves, so a shelf that goes later leaves
  // its gap open until the next initData.
  _itemsNum = int(_items.size());
  for (auto& h : _items)
    if (h) updateZ(h.get());
}

void S_hamburger_rack::autoScroll() {
  // A timer still running is dropped first, as two together would double the speed.
  stopAutoScroll();
  _action = schedule([this](float) { scroll({0, 0.5f}); }, 1 / 60.f);
}

void S_hamburger_rack::stopAutoScroll() {
  if (_action >= 0) unschedule(_action);
  _action = -1;
}

void S_hamburger_rack::onTouchBegan2(float x, float y, const Touches&) {
  stopAutoScroll();
  _pTouch = Point(x, y);
}

void S_hamburger_rack::onTouchMoved2(float x, float y, const Touches&) {
  Point p(x, y);
  Point offset = p - _pTouch;
  _pTouch = p;
  touchMove(offset, p);
}

void S_hamburger_rack::onTouchEnded2(float, float, const Touches&) {
  _isCanScroll = false;
  autoScroll();
}

void S_hamburger_rack::touchMove(Point offset, Point pTouch) {
  Point local = convertToNodeSpace(pTouch);
  // A true _isCanScroll blocks scrolling: once the finger strays off the rack, the rest of that
  // touch is ignored, even back inside, until onTouchEnded2 clears it.
  if (!_isCanScroll && local.y > -10 && local.x < getContentSize().width + 10)
    scroll(offset);
  else
    _isCanScroll = true;
}

void S_hamburger_rack::scroll(Point offset) {
  float ring = ringLength();
  for (auto& h : _items) {
    S_hamburger_bar* bar = h.get();
    if (!bar || isNodeGone(bar)) continue;
    // Keeps y in [kTop - ring, kTop). Eight shelves make a ring of 720, so a shelf reaching 275.2
    // goes to -444.8. One wrap is enough while the offset is shorter than the ring.
    float y = bar->getPositionY() + offset.y;
    if (y >= kTop)
      y -= ring;
    else if (y < kTop - ring)
      y += ring;
    bar->setPositionY(y);
    updateZ(bar);
    createFood(bar);
    bar->updateNodeData();
  }
}

void S_hamburger_rack::updateZ(S_hamburger_bar* bar) {
  if (!bar) return;
  float y = bar->getPositionY();
  // Higher shelves sort in front: y 210 gives 8099, still under the front picture's 9999.
  bar->setLocalZOrder(int(5999 + 10 * y));
  bar->setVisible(y >= -50 && y <= 225);
  bool inBand = y >= 0 && y <= 210;
  cascadeSetIgnoreTouch(bar, !inBand);
  // The shelf itself is never lifted; its contents are.
  bar->_ignoreTouch = true;
  bar->_ignoreDetect = !inBand;
}

LifeNode* S_hamburger_rack::createFood(S_hamburger_bar* bar) {
  // kRefillFrom (230) lies above the visible limit of 225 in updateZ, so new food is not seen
  // appearing.
  if (!bar || isNodeGone(bar) || bar->getPositionY() < kRefillFrom || bar->hasFood()) return nullptr;
  LifeNode* food = LifeTool.loadUIAndChild(bar->getFoodInfo(), bar);
  if (!food) return nullptr;
  food->_ignoreDetect = true;
  if (MainLayer* l = snackLayer()) {
    l->enterList("_hamburgerFoods", food);
    l->retireOldest("_hamburgerFoods");
  }
  return food;
}

TOWN_PACKAGE_CLASS("snackstreet", S_hamburger_rack::kModule, S_hamburger_rack);

}  // namespace town::snackstreet
