/*
 * Works a tap in one of two ways, chosen by its tag. Tag 2 is a shower that keeps its own _status,
 * sprays into the layer's bathtub and tells a parent tub to make its wave and wash the pets. Any
 * other tag starts or stops the water of the sink above it, which holds the open state itself. In
 * both cases _isTouch blocks new taps until the squash animation reports back.
 */
#include "app/petshop/node/S_tap.h"

#include "app/petshop/node/PetshopNode.h"
#include "app/petshop/node/S_bathtub.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_base_sink.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/display.h"
#include "host/tools/tool.h"

namespace town::petshop {

void S_tap::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tap";
  _imgName = params.get("imgName").asString("hospital/2/static/checkcabinet/4.png");
  _tag = params.get("tag").asInt(1);
  _ignoreDetect = true;
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
}

S_baseSink* S_tap::sink() const { return dynamic_cast<S_baseSink*>(getParent()); }

void S_tap::registerOnParent() {
  // Gives the sink a way back to its tap; a parent that is not a sink is left alone.
  if (S_baseSink* s = sink()) s->_tap = snode::handleOf<LifeNode>(this);
}

void S_tap::onRender() {
  StaticNode::onRender();
  registerOnParent();
}

void S_tap::loadOther() { registerOnParent(); }

void S_tap::initData() {
  // A shower saved as running starts spraying again, but without the wave that a tap would bring.
  if (_status == 2 && _tag == 2) createWaterParticle();
}

void S_tap::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26102052");
  if (_tag == 2)
    touchEvent2();
  else
    touchEvent();
}

void S_tap::touchEvent2() {
  _status = _status == 2 ? 1 : 2;
  // Stored at the moment of the tap, before any animation or water starts.
  LifeTool.saveNodeInfo(this, "status", Value(_status));
  Handle<S_tap> h = snode::handleOf(this);
  tapSquash(this, relativeScale(getParent(), _size), [h] {
    if (S_tap* t = h.get()) t->_isTouch = false;
  });
  if (_status == 1) {
    stopWaterParticle();
    return;
  }
  createWaterParticle();
  if (auto* tub = dynamic_cast<S_baseBathtub*>(getParent())) tub->loadWave(0.5f, false);
}

void S_tap::touchEvent() {
  S_baseSink* s = sink();
  // A tap by hand cancels the sink's scheduled action, which could otherwise still fire after it.
  if (s && s->_autoAct) {
    s->unschedule(s->_autoAct);
    s->_autoAct = 0;
  }
  Handle<S_tap> h = snode::handleOf(this);
  tapSquash(this, relativeScale(getParent(), _size), [h] {
    if (S_tap* t = h.get()) t->_isTouch = false;
  });
  if (!s) return;
  if (s->_isOpen)
    s->stopWater();
  else
    s->waterFlowsOut();
}

void S_tap::createWaterParticle() {
  if (Node* tub = layerField<Node>("_bathtub")) {
    // The old spray goes at once, so a quick restart does not show two.
    if (ParticleSystem* old = _showerParti.get()) old->removeFromParent();
    if (auto spray = P.newParticle("particles/baby_water.plist")) {
      tub->addChild(spray, 5);
      spray->setScale(0.8f);
      spray->setRotation(-10);
      spray->setPosition(160, 200);
      P.setParticlePositionType(spray.get(), P.POSITION_TYPE_RELATIVE);
      _showerParti = Handle<ParticleSystem>(spray);
    }
  }
  playWaterSound();
  if (auto* tub = dynamic_cast<S_baseBathtub*>(getParent())) tub->cleanPet();
}

void S_tap::stopWaterParticle() {
  stopWaterSound();
  ParticleSystem* spray = _showerParti.get();
  if (!spray) return;
  spray->stopSystem();
  Handle<S_tap> h = snode::handleOf(this);
  Handle<ParticleSystem> sp = _showerParti;
  plan(
      [h, sp] {
        if (ParticleSystem* p = sp.get()) p->removeFromParent();
        if (S_tap* t = h.get()) {
          // If the shower was started again within these 0.2 seconds, the field already holds a
          // new spray and must keep it.
          if (t->_showerParti.get() == sp.get()) t->_showerParti = Handle<ParticleSystem>();
          t->_isTouch = false;
        }
      },
      0.2f);
}

void S_tap::playWaterSound() {
  // The sound loops, so the previous one is stopped before its handle is overwritten.
  stopWaterSound();
  _waterSound = soundEffect.playEffect(kWaterSound, true);
  Strip* strip = LifeTool.strip();
  float x = strip ? strip->convertToNodeSpace(worldpoint()).x : getPositionX();
  snode::areaSound(_waterSound, Point(x, 0), V.w_2 + 200, V.w + 400);
}

void S_tap::stopWaterSound() {
  if (_waterSound) sound.stopSound(_waterSound);
  _waterSound = SoundHandle();
}

void S_tap::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // Written where the constructor reads it, as status in the params.
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

TOWN_PACKAGE_CLASS("petshop", S_tap::kModule, S_tap);

}  // namespace town::petshop
