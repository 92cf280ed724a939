/*
 * Builds a holder's tool as a child and animates the drip. `ctor` looks up the class's values,
 * `loadOther` uses them to place the tool, and `getLinePos` turns the tether's share into a point,
 * which is also where the drip animation starts from. The drip picture is made at the first play,
 * then hidden and shown again.
 */
#include "host/props/tether_holder.h"

#include <map>

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"

namespace town {

const TetherHolderValues& tetherHolderValues(const std::string& cls) {
  static const std::map<std::string, TetherHolderValues> table = {
      {"D_infusion", {3, Point(0.5f, 0.05f), Point(0.5f, -0.3f)}},
      {"D_heart_rate_monitor", {4, Point(0.8f, 0.3f), Point(1.1f, 0.2f)}},
      {"D_stethoscope", {2, Point(0.5f, 0.9f), Point(0.5f, 0.4f)}},
      {"D_sphygmomanometer", {5, Point(0.8f, 0.5f), Point(1.1f, 0.3f)}},
  };
  static const TetherHolderValues fallback;
  auto it = table.find(cls);
  return it == table.end() ? fallback : it->second;
}

Point oxygenMaskOffset(const std::string& roleKind) {
  static const std::map<std::string, Point> table = {
      {"baby", Point(0, 4)},  {"child", Point(0, 2)},  {"adult", Point(0, 0)},
      {"zv", Point(0, 2)},    {"zvFather", Point(0, 0)}, {"zvMother", Point(0, 0)},
      {"cat", Point(0, 6)},   {"robot", Point(0, 8)},  {"capsule", Point(0, 6)},
  };
  auto it = table.find(roleKind);
  return it == table.end() ? Point(0, 0) : it->second;
}

void TetherHolder::ctor(const Value& params) {
  GenericProp::ctor(params);
  _values = tetherHolderValues(className());
}

void TetherHolder::loadOther() {
  GenericProp::loadOther();
  // A clone gets no tool, and a second load while the tool lives makes no second one.
  if (_isClone || _tool) return;
  Size s = getContentSize();
  // Shares may lie outside 0 to 1: a drip bottle of 100 by 200 puts its tool at (50, -60), below
  // its own lower edge.
  Point at(_values.toolPos.x * s.width, _values.toolPos.y * s.height);
  Value entry = Value::object(
      {{"node", Value(kToolClass)},
       {"params", Value::object({{"position", Value(at)}, {"z", Value(5)}, {"tag", Value(_values.toolTag)}})}});
  // Made at every build and never saved: the holder's entry keeps no child for it.
  if (LifeNode* t = LifeTool.loadUI(entry, this)) _tool = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(t->self()));
}

Point TetherHolder::getLinePos() const {
  Size s = getContentSize();
  return Point(_values.linePos.x * s.width, _values.linePos.y * s.height);
}

void TetherHolder::playInfusionAction() {
  _playing = true;
  Sprite* drip = _drip.get();
  if (!drip) {
    auto d = Sprite::create("common/" + kind() + "/drip.png");
    addChild(d, 3);
    _drip = Handle<Sprite>(d);
    drip = d.get();
  }
  Point from = getLinePos() + Point(0, 14);
  // Ends a loop still running, so playing twice doesn't stack two movements on one picture.
  drip->stopAllActions();
  drip->setVisible(true);
  drip->setPosition(from);
  // `moveBy` is relative, so each round first sets the picture back to the start; without that it
  // would sink 12 further every second. The drop falls from 14 to 2 above the tether point in 0.6
  // seconds, then waits 0.4.
  drip->runAction(act::repeatForever(act::sequence(
      {act::fn([h = _drip, from] {
         if (Sprite* s = h.get()) s->setPosition(from);
       }),
       act::moveBy(0.6, Point(0, -12)), act::delay(0.4)})));
}

void TetherHolder::stopInfusionAction() {
  _playing = false;
  if (Sprite* drip = _drip.get()) {
    drip->stopAllActions();
    drip->setVisible(false);
  }
}

}  // namespace town
