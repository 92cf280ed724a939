/*
 * Switches between playing (_status 2) and silent (_status 1). A switch saves the status, fades
 * the layer's track 1 and starts or stops the pulse and the three note emitters. initData goes
 * through the same two methods as a tap, so music and looks agree with the status from the start.
 */
#include "app/christmashouse/node/S_radio.h"

#include "app/christmashouse/layer/MainLayer.h"
#include "app/christmashouse/node/ChristmasNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

void S_radio::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_radio";
  _status = params.get("status").asInt(2);
  _ignoreDetect = true;
}

void S_radio::loadOther() {
  if (auto* ml = mainLayer()) ml->_radio = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(self()));
}

void S_radio::initData() {
  if (_status == 2)
    openSound();
  else
    stopSound();
}

void S_radio::onTouchBegan2(float, float, const Touches&) {
  if (_status == 1)
    openSound();
  else
    stopSound();
}

void S_radio::playClickSound(int id) {
  if (id == 1) soundEffect.playEffect("sfx26101003");
  else if (id == 3) soundEffect.playEffect("sfx26102042");
}

void S_radio::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  saveStatus(this, _status);
}

void S_radio::changeStatus(int status) {
  _status = status;
  saveStatus(this, status);
}

void S_radio::controlVoice(bool isOpen) {
  auto* ml = mainLayer();
  if (!ml) return;
  // Fading in also requires _status 2, so controlVoice(true) cannot wake a radio that is switched
  // off. That is why openSound changes the status first.
  sound.voiceFadeTo(ml->track(1), isOpen && _status == 2 ? 1 : 0, 0.5);
}

void S_radio::openSound() {
  changeStatus(2);
  controlVoice(true);
  // Guards against a second pulse when openSound runs while one is already going.
  if (!_pulsing) {
    float s = relativeScale(getParent(), _size);
    _pulsing = true;
    runAction(act::repeatForever(act::sequence({act::scaleTo(0.2, 1.05f * s, 0.95f * s),
                                                act::scaleTo(0.2, s, 1.05f * s), act::scaleTo(0.2, s, s)})),
              kPulseTag);
  }
  loadParticle();
}

void S_radio::stopSound() {
  changeStatus(1);
  controlVoice(false);
  if (_pulsing) {
    stopActionByTag(kPulseTag);
    _pulsing = false;
    // The pulse may be stopped in mid-squash, so the resting scale is set again.
    setScale(relativeScale(getParent(), _size));
  }
  for (auto& p : _particles)
    if (auto* ps = p.get(); ps && !isNodeGone(ps)) ps->stopSystem();
}

void S_radio::loadParticle() {
  for (int n = 1; n <= 3; ++n) {
    auto& slot = _particles[size_t(n - 1)];
    // A live emitter is restarted in place, so repeated switching does not pile up new ones; a
    // missing or gone one is built afresh.
    if (auto* ps = slot.get(); ps && !isNodeGone(ps)) {
      ps->resetSystem();
      continue;
    }
    // Kept for the visit: stopped emitters stay to be restarted.
    auto ps = Tool.createParticle("yueqilz", this, false);
    ps->setLocalZOrder(50);
    ps->setPosition(30, 40);
    if (n > 1) ps->setTextureByPath("particles/note/" + std::to_string(n) + ".png");
    slot = Handle<ParticleSystem>(ps);
  }
}

TOWN_PACKAGE_CLASS("christmashouse", S_radio::kModule, S_radio);

}  // namespace town::christmashouse
