/*
 * Switches a lamp and keeps the shared night mask in step with it. The mask is changed only by
 * relative steps, so each change of _openTag must be matched by exactly one step: initData adds
 * the step for a lamp that starts off, and lampEvent adds or removes one per switch.
 */
#include "app/supermarket/node/S_fruitLamp.h"

#include "host/services/sound.h"
#include "host/s_nodes/s_node_util.h"

namespace town::supermarket {

void S_fruitLamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_lamp";
  _ignoreDetect = true;
  _openTag = params.get("openTag").asInt(1) == 2 ? 2 : 1;
}

void S_fruitLamp::loadOther() {
  setContentSize(Size(70, 80));
  _openType = Handle<Sprite>(
      snode::addPicture(this, "supermarket/static/lamp/lamp1_1.png", Point(38.3f, 315.7f), 0, Point(0.5f, 1)));
  _closeType = Handle<Sprite>(
      snode::addPicture(this, "supermarket/static/lamp/lamp1_2.png", Point(37.5f, 315.8f), -1, Point(0.5f, 1)));
}

void S_fruitLamp::initData() {
  if (_openTag != 2) return;
  if (Sprite* light = _closeType.get()) light->setVisible(false);
  snode::stepNightMask(kMaskStep);
}

Rect S_fruitLamp::getTouchBox() {
  // The pictures hang from y 315 while the content is only 80 high, so the box is extended to
  // cover them.
  return snode::withShown(StaticNode::getTouchBox(), {_openType.get(), _closeType.get()});
}

void S_fruitLamp::onTouchBegan2(float, float, const Touches&) { lampEvent(); }

void S_fruitLamp::lampEvent() {
  // Touches during the 0.2 s bob are dropped; the callback at its end admits the next one.
  if (_lampAct) return;
  _lampAct = true;
  Handle<S_fruitLamp> h = snode::handleOf(this);
  runAction(act::sequence({act::moveBy(0.1, Point(0, -10)), act::moveTo(0.1, _position), act::fn([h] {
                             if (auto* l = h.get()) l->_lampAct = false;
                           })}));
  // The tag flips before setMaskOpacity, which reads the new state: switching off steps the mask
  // by 15, switching on by -15.
  _openTag = _openTag == 1 ? 2 : 1;
  setMaskOpacity();
  bool on = _openTag == 1;
  if (Sprite* light = _closeType.get()) light->setVisible(on);
  soundEffect.playEffect(on ? "sfx26104119" : "sfx26104114");
}

void S_fruitLamp::setMaskOpacity() { snode::stepNightMask(_openTag == 1 ? -kMaskStep : kMaskStep); }

void S_fruitLamp::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["openTag"] = Value(_openTag);
}

}  // namespace town::supermarket
