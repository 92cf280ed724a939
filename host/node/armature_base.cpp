/*
 * Sets up an armature from its parameters, runs onRender once, and passes finished movements to
 * movementHandler; the touch variant binds its handlers on entering.
 */
#include "host/node/armature_base.h"

namespace town {

void ArmatureBase::ctor(const ArmatureParams& params) {
  _file = params.file;
  _armatureName = params.armatureName;
  // Anything but a table becomes an empty one, so _params is a table after ctor.
  _params = params.values.isTable() ? params.values : Value::table();
  if (params.layer) _layer = Handle<Node>(params.layer->self());
  init(_file, _armatureName);
  if (params.position) {
    _position = *params.position;
    setPosition(_position);
  }
}

void ArmatureBase::onEnter() {
  Armature::onEnter();
  if (!rendered_) {
    rendered_ = true;
    onRender();
  }
}

void ArmatureBase::play(const std::string& movement, int loop) {
  if (!rendered_) {
    // Playing before the node enters renders it first, and onEnter then skips it. The flag is set
    // before the call, so a play() made inside onRender does not render again.
    rendered_ = true;
    onRender();
  }
  Armature::play(movement, loop);
}

void ArmatureBase::movementEvent(int kind, const std::string& movement) {
  Armature::movementEvent(kind, movement);
  if (kind == MOVEMENT_COMPLETE || kind == MOVEMENT_LOOP_COMPLETE) movementHandler(kind, movement);
}

void ArmatureTouch::onEnter() {
  ArmatureBase::onEnter();
  // Entering again does not bind twice, and nothing binds once unbindArmatureTouch has cleared
  // touchWanted_, even if that came before the first enter.
  if (!touchWanted_ || bound_) return;
  bound_ = true;
  std::weak_ptr<ArmatureTouch> wp = selfAs<ArmatureTouch>();
  bindTouch({[wp](float x, float y, const Touches& t) {
               auto a = wp.lock();
               return a ? a->onTouchBegan(x, y, t) : int(SIGN_TOUCH_NONE);
             },
             [wp](float x, float y, const Touches& t) {
               auto a = wp.lock();
               return a ? a->onTouchMoved(x, y, t) : int(SIGN_TOUCH_NONE);
             },
             [wp](float x, float y, const Touches& t) {
               if (auto a = wp.lock()) a->onTouchEnded(x, y, t);
             },
             nullptr});
}

void ArmatureTouch::unbindArmatureTouch() {
  touchWanted_ = false;
  bound_ = false;
  unbindTouch();
}

}  // namespace town
