/*
 * Keeps a spray and its water sound in step with _status, where 2 is on and 1 is off. A tap flips
 * the status and then starts or stops the water; initData starts it again when the entry was saved
 * as on. Leaving the place or being destroyed writes the status back and ends the sound.
 */
#include "app/zvhome/node/S_shower.h"

#include "app/zvhome/node/S_bathtub.h"
#include "app/zvhome/node/WetRoomKit.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::zvhome {

void S_shower::ctor(const Value& params) {
  StaticNode::ctor(params);
  _imgName = "zvhome/2/static/bathtub/shower.png";
  _ignoreDetect = true;
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
}

void S_shower::initData() {
  wet::setLayerField("_shower", this);
  if (_status == 2) createWaterParticle();
}

void S_shower::onTouchBegan2(float, float, const Touches&) { touchEvent(); }

void S_shower::touchEvent() {
  // Taps are dropped until the bounce ends or, after a switch-off, until the delayed removal runs,
  // whichever comes first.
  if (_isTouch) return;
  _isTouch = true;
  _status = _status == 1 ? 2 : 1;
  Handle<S_shower> h = snode::handleOf(this);
  wet::pressBounce(this, wet::ownScale(this), [h] {
    if (auto* s = h.get()) s->_isTouch = false;
  });
  if (_status == 2)
    createWaterParticle();
  else
    stopWaterParticle();
}

void S_shower::createWaterParticle() {
  if (auto* tub = wet::layerField<S_bathtub>("_fittingRoom")) tub->cleanPet();
  if (auto* old = _showerParti.get()) old->remove();
  // Without a tub on the layer there is no spray, yet the sound still starts.
  if (Node* tub = wet::layerField<Node>("_bathtub")) {
    auto ps = Tool.createParticle("pentou", tub, false, false);
    ps->setRotation(0);
    ps->setLocalZOrder(2);
    ps->setPosition(104.2f, 321.9f);
    ps->setPositionType(ParticleSystem::PositionType::Relative);
    _showerParti = ps;
  }
  // The earlier sound is ended before its handle is overwritten, as it could not be reached
  // through the field afterwards.
  wet::stopSound(_waterSound);
  _waterSound = wet::playAreaEffect(kWaterSound, this, true);
}

void S_shower::stopWaterParticle() {
  ParticleSystem* ps = _showerParti.get();
  if (ps && !isNodeGone(ps)) {
    ps->stopSystem();
    Handle<ParticleSystem> hp = _showerParti;
    Handle<S_shower> h = snode::handleOf(this);
    plan(
        [hp, h] {
          if (ParticleSystem* p = hp.get()) p->remove();
          if (S_shower* s = h.get()) {
            // A new spray may have taken the field during the 0.2 s, so it is cleared only if it
            // still holds the old one.
            if (s->_showerParti.get() == hp.get()) s->_showerParti.reset();
            s->_isTouch = false;
          }
        },
        0.2f);
  }
  wet::stopSound(_waterSound);
}

void S_shower::writeState() {
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

void S_shower::onExitTransitionStart() {
  writeState();
  wet::stopSound(_waterSound);
  StaticNode::onExitTransitionStart();
}

void S_shower::onDestructor() {
  writeState();
  wet::stopSound(_waterSound);
  StaticNode::onDestructor();
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_shower", S_shower);

}  // namespace town::zvhome
