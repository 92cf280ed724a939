/*
 * Toggles an arm between open (status 1) and shut (any other status, stored as 2 by a tap). A tap
 * passes through a short lock, then changeStatus picks the opposite state and setStatus applies
 * picture, position, light and sound together. On leaving, the state is written into the entry.
 */
#include "app/supermarket/node/S_gate_machine.h"

#include "host/services/sound.h"
#include "host/s_nodes/s_node_util.h"

namespace town::supermarket {

namespace {
const std::string kFolder = "supermarket/static/gate_machine/";
}

void S_gate_machine::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_gate_machine";
  _tag = params.get("tag").asInt(1);
  if (_imgName.empty()) _imgName = kFolder + std::to_string(_tag) + ".png";
}

void S_gate_machine::loadOther() {
  auto arm = Sprite::create(kFolder + std::to_string(_tag) + "_close.png");
  // The arm of variant 2 goes behind the gate's own picture, that of the others in front.
  addChild(arm, _tag == 2 ? -1 : 1);
  _door = Handle<Sprite>(arm);
  auto light = snode::addPicture(this, kFolder + "light.png",
                                 _tag == 2 ? Point(25.6f, 119) : Point(25.4f, 117), 2);
  light->setOpacity(0);
  _light = Handle<Sprite>(light);
  // Always built shut, whatever the entry says.
  setStatus(2, false);
}

void S_gate_machine::onTouchBegan2(float, float, const Touches&) {
  if (!_canTouch) return;
  // The lock closes before the timer starts and is reopened by the timer's callback, which goes
  // through a handle because the gate may be gone by then.
  _canTouch = false;
  Handle<S_gate_machine> h = snode::handleOf(this);
  runAction(act::sequence({act::delay(kTapPause), act::fn([h] {
                             if (auto* g = h.get()) g->_canTouch = true;
                           })}));
  changeStatus(true);
}

void S_gate_machine::changeStatus(bool) { setStatus(_status == 1 ? 2 : 1, true); }

void S_gate_machine::setStatus(int status, bool isSound) {
  _status = status;
  Sprite* arm = _door.get();
  Sprite* light = _light.get();
  bool two = _tag == 2;
  if (status == 1) {
    if (arm) {
      arm->display(kFolder + "open.png");
      // The open and shut pictures differ, so each needs its own position per variant; change
      // picture and position together.
      arm->setPosition(two ? Point(54.8f, 69) : Point(53.0f, 58));
    }
    if (light) {
      // A blink still running is ended and the light reset to dark, so that two blinks never
      // overlap. Two rounds of 0.25 s up and 0.25 s down last 1 s and end dark again.
      light->stopAllActions();
      light->setOpacity(0);
      auto blink = act::sequence({act::fadeTo(0.25, 255), act::fadeTo(0.25, 0)});
      light->runAction(act::repeat(blink, 2));
    }
    if (isSound) soundEffect.playEffect("sfx26132003");
  } else {
    if (arm) {
      arm->display(kFolder + std::to_string(_tag) + "_close.png");
      arm->setPosition(two ? Point(56.4f, 94) : Point(5.9f, 38));
    }
    if (isSound) soundEffect.playEffect("sfx26132004");
  }
}

void S_gate_machine::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["status"] = Value(_status);
}

}  // namespace town::supermarket
