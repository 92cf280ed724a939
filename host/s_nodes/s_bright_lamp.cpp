/*
 * Keeps a lit flag that starts from the entry, flips on a tap and goes back into the entry on
 * leaving, while subclasses draw the two looks.
 */
#include "host/s_nodes/s_bright_lamp.h"

#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town {

void S_baseBrightLamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _ignoreDetect = true;
  Value b = params.get("isBright");
  _isBright = b.isNil() ? true : b.truthy();
}

void S_baseBrightLamp::initData() {
  if (_isBright) brightOpen();
  else brightClose();
}

void S_baseBrightLamp::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  // The delayed reset holds a handle, so it does nothing if the lamp is gone by then.
  Handle<S_baseBrightLamp> h = snode::handleOf(this);
  plan(
      [h] {
        if (auto* l = h.get()) l->_isTouch = false;
      },
      kTapGuard);
  bright();
}

void S_baseBrightLamp::bright() {
  if (_isBright) {
    brightClose();
    soundEffect.playEffect("sfx26104114");
  } else {
    brightOpen();
    soundEffect.playEffect("sfx26104119");
  }
  // Flipped last, so within a tap brightOpen and brightClose still see the old state, whereas from
  // initData they see the one being shown.
  _isBright = !_isBright;
}

void S_baseBrightLamp::onExitTransitionStart() {
  if (!_myInfo.isTable()) return;
  if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
  _myInfo["params"]["isBright"] = _isBright;
}

}  // namespace town
