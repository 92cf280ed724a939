/*
 * Keeps a box ready on each pack. A member fills _values and only then runs the shared
 * constructor, which reads the category and picture from it. Touching a box enters it in the main
 * layer's list, loads its successor at the fixed spot, pulses the pack with the boxes locked, and
 * lastly lets the layer retire the oldest entries. The members differ in their values and in the
 * pictures they stack.
 */
#include "app/snackstreet/node/BoxPack.h"

#include "app/snackstreet/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"

namespace town::snackstreet {

void BoxPack::ctor(const Value& params) {
  StaticNode::ctor(params);
  _ignoreDetect = true;
  _categoryName = _values.category;
  if (!_values.picture.empty()) _imgName = _values.picture;
}

void BoxPack::onRender() {
  // The extent is set before the base builds the pictures too, so a member lays its pictures
  // out over the pack's middle.
  if (_values.contentSize) setContentSize(*_values.contentSize);
  StaticNode::onRender();
  if (_values.contentSize) setContentSize(*_values.contentSize);
}

void BoxPack::initData() { setBoxesTouchable(true); }

// Reaches direct children of the box category alone, so other children keep their own touch flag.
void BoxPack::setBoxesTouchable(bool on) {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && !l->isRemoved() && l->_categoryName == _values.boxCategory) l->_ignoreTouch = !on;
  }
}

void BoxPack::nodeTouchBegan(LifeNode* node) {
  if (!node || node->_categoryName != _values.boxCategory) return;
  // Listed before the new box is made, because createNewBox ends by trimming the list: with 12
  // allowed, the 13th lifted box pushes out the first.
  if (MainLayer* l = snackLayer()) l->enterList(_values.listName, node);
  createNewBox();
}

LifeNode* BoxPack::createNewBox() {
  Value params = Value::object({{"position", Value(_values.newBoxPos)}});
  if (_values.newBoxSize) params["size"] = *_values.newBoxSize;
  Value entry = Value::object({{"node", Value(_values.boxClass)}, {"params", params}});
  LifeNode* box = LifeTool.loadUIAndChild(entry, this);
  if (box) {
    LifeTool.saveData(box, std::nullopt, nullptr, true);
    box->updateNodeData();
  }
  // Runs after loading so the touch lock covers the new box as well. Pulse and trimming also take
  // place when loading gave null.
  feedback(this, 1);
  if (MainLayer* l = snackLayer()) l->retireOldest(_values.listName);
  return box;
}

void BoxPack::feedback(LifeNode* node, float strength) {
  pulse(node, strength, [this] { setBoxesTouchable(false); }, [this] { setBoxesTouchable(true); });
}

bool BoxPack::isPulsing() const {
  // A missing entry, or one that holds no bool, counts as not pulsing. The pointer form of
  // any_cast tests the type, so the second cast cannot throw.
  auto it = fields.find("isfirst");
  return it != fields.end() && std::any_cast<bool>(&it->second) && std::any_cast<bool>(it->second);
}

// ---------------- Members ----------------

void S_hamburger_pack::ctor(const Value& params) {
  // Values follow the field order of BoxPackValues: here nullopt leaves the box size out, the Size
  // is the pack's extent and the empty string means no picture of its own.
  _values = {"s_hamburger_pack", "D_hamburger_box", "d_hamburger_box", {51.1f, 21.7f}, std::nullopt,
             "_hamburgerBoxes", Size(100, 130), ""};
  BoxPack::ctor(params);
}

void S_hamburger_pack::loadOther() {
  float cx = getContentSize().width / 2;
  for (int i = 1; i <= 2; ++i) {
    // The second box sits 10 higher, and its front gets 9996 against 9997, so the lower box's
    // front covers it.
    float up = 10.f * float(i - 1);
    addPicture(this, "snackstreet/dynamic/hamburger_box/1.png", {cx, 36.3f + up});
    addPicture(this, "snackstreet/dynamic/hamburger_box/2.png", {cx, 25.5f + up}, 9998 - i);
    addPicture(this, "snackstreet/dynamic/hamburger_box/3_1.png", {cx, 81.5f + up}, -9999);
  }
}

void S_hotdog_pack::ctor(const Value& params) {
  _values = {"s_hotdog_pack", "D_hotdog_box", "d_hotdog_box", {55, -1.4f}, std::nullopt, "_hotdogBoxes", Size(110, 60), ""};
  BoxPack::ctor(params);
}

void S_hotdog_pack::loadOther() {
  float cx = getContentSize().width / 2;
  addPicture(this, "snackstreet/dynamic/hotdog_box/1.png", {cx, 23.2f});
  addPicture(this, "snackstreet/dynamic/hotdog_box/2.png", {cx, 15.6f}, 9998);
}

void S_pizza_pack::ctor(const Value& params) {
  _values = {"s_pizza_pack", "D_pizza_box", "d_pizza_box", {72.3f, 0}, std::nullopt, "_pizzaBoxes", std::nullopt,
             "snackstreet/dynamic/pizzabox/bottom1.png"};
  BoxPack::ctor(params);
}

void S_pizza_pack::loadOther() { addPicture(this, "snackstreet/dynamic/pizzabox/bottom2.png", {71.2f, 45.8f}); }

void S_sushi_pack::ctor(const Value& params) {
  _values = {"s_sushi_pack", "D_sushi_box", "d_sushi_box", {74.3f, 2.3f}, std::nullopt, "_sushiBoxes", Size(150, 60), ""};
  BoxPack::ctor(params);
}

void S_sushi_pack::loadOther() {
  addPicture(this, "snackstreet/dynamic/sushi_box/1.png", {75, 0}, 0, {0.5f, 0});
  addPicture(this, "snackstreet/dynamic/sushi_box/2.png", {75, 0}, 9998, {0.5f, 0});
}

void S_ice_pack::ctor(const Value& params) {
  // The 0.8 goes into the new box's size parameter, which the other packs leave out.
  _values = {"s_ice_pack", "D_ice_box", "d_ice_box", {80, 0}, 0.8f, "_iceBoxes", std::nullopt,
             "snackstreet/dynamic/ice_box/1.png"};
  BoxPack::ctor(params);
}

void S_ice_pack::loadOther() {
  addPicture(this, "snackstreet/dynamic/ice_box/2.png", {80, 0}, 9998, {0.5f, 0});
}

TOWN_PACKAGE_CLASS("snackstreet", S_hamburger_pack::kModule, S_hamburger_pack);
TOWN_PACKAGE_CLASS("snackstreet", S_ice_pack::kModule, S_ice_pack);
TOWN_PACKAGE_CLASS("snackstreet", S_hotdog_pack::kModule, S_hotdog_pack);
TOWN_PACKAGE_CLASS("snackstreet", S_pizza_pack::kModule, S_pizza_pack);
TOWN_PACKAGE_CLASS("snackstreet", S_sushi_pack::kModule, S_sushi_pack);

}  // namespace town::snackstreet
