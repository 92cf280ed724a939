/*
 * Shared drawing and idle motions for both floors. The depth base is read in ctor() and added to
 * each offset in pic() and sky(), so pictures already placed don't follow a later change of it.
 * The motions are static and work on a node alone.
 */
#include "app/diycountrysidemanor/node/ManorFloor.h"

#include "engine/action.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/tools/table.h"

namespace town::diycountrysidemanor {

void ManorFloor::ctor(const Value& params) {
  FloorBackdrop::ctor(params);
  // If the current layer is not a multi-floor one, `_limitZ` keeps its default, kLimitZor.
  if (auto* l = dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer())) _limitZ = l->_limitZor;
}

Sprite* ManorFloor::pic(const std::string& path, Point at, int dz, Point anchor, float scale) {
  Sprite* s = addPicture(path, at, _limitZ + dz, anchor);
  if (s && scale != 1) s->setScale(scale);
  return s;
}

Node* ManorFloor::sky(Point at, Size size) {
  Strip* strip = LifeTool.strip();
  if (!strip) return nullptr;
  auto rect = LayerColor::create(Color4B(203, 244, 249, 255), size);
  // The sky spans the whole floor and must not catch touches.
  rect->setTouchHitTest(false);
  rect->setAnchorPoint({0, 0});
  rect->setPosition(at);
  strip->addChild(rect, _limitZ - 9999);
  return rect.get();
}

float ManorFloor::swayTime() { return float(RD.number(10, 20)) / 10.f; }

void ManorFloor::grassBreathe(Node* node) {
  if (!node || isNodeGone(node)) return;
  Handle<Node> h(node->self());
  // Each cycle ends by calling this function again, because repeatForever would reuse the first
  // two times. The handle is checked first, in case the node has gone.
  node->runAction(act::sequence({act::skewTo(swayTime(), 1, 0), act::skewTo(swayTime(), -1, 0), act::fn([h] {
                                   if (Node* n = h.get()) grassBreathe(n);
                                 })}));
}

void ManorFloor::lightMove(Node* node) {
  if (!node || isNodeGone(node)) return;
  // Turning and scaling run as two actions side by side; neither waits for the other.
  node->runAction(act::repeatForever(act::sequence({act::rotateTo(10, -5), act::rotateTo(10, 0)})));
  node->runAction(act::repeatForever(act::sequence({act::scaleTo(10, 1.2f, 1.2f), act::scaleTo(10, 1, 1)})));
}

void ManorFloor::cloudFloat(Node* node) {
  if (!node || isNodeGone(node)) return;
  float t = float(RD.number(3, 6));
  // The two moves cancel out, (-10, 10) then (10, -10), so a cloud never drifts away from its
  // place.
  node->runAction(act::repeatForever(
      act::sequence({act::spawn({act::moveBy(t, Point(-10, 10)), act::scaleTo(t, 0.95f, 1)}),
                     act::spawn({act::moveBy(t, Point(10, -10)), act::scaleTo(t, 1.05f, 1.02f)})})));
}

}  // namespace town::diycountrysidemanor
