/*
 * Turns a tap or the stored state into one of two calls, openSound or stopSound, which bring
 * entry, music, pulse and note emitters into line together. Both write the status first, because
 * controlVoice reads it before it raises the volume. The emitters are made on the first opening
 * and kept through handles, so later openings restart them instead of building more.
 */
#include "host/s_nodes/s_base_speaker.h"

#include <functional>

#include "engine/action.h"
#include "engine/texture.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/tools/action_fn.h"
#include "host/tools/tool.h"

namespace town {

namespace {

// Where the note emitters stand in the speaker's space, in creation order.
const Point kNoteAt[4] = {{20, 60}, {40, 70}, {60, 80}, {100, 80}};

}  // namespace

void S_baseSpeaker::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_speaker";
  _imgName = params.get("imgName").asString(picture_);
  _ignoreDetect = true;
  // Folds every stored value but 1 into 2, so a missing or odd status starts the speaker on.
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
}

void S_baseSpeaker::initData() {
  if (_status == 2)
    openSound();
  else
    stopSound();
}

void S_baseSpeaker::onTouchBegan2(float, float, const Touches&) {
  if (_status == 1)
    openSound();
  else
    stopSound();
}

SoundHandle S_baseSpeaker::music() const {
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer) return SoundHandle();
  auto it = layer->published.find("_bgm");
  if (it == layer->published.end()) return SoundHandle();
  // The pointer form of any_cast gives null on another type instead of throwing, so a foreign
  // value under `_bgm` counts as no track.
  if (auto* h = std::any_cast<SoundHandle>(&it->second)) return *h;
  return SoundHandle();
}

void S_baseSpeaker::changeStatus(int status) {
  _status = status;
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(status));
}

void S_baseSpeaker::controlVoice(bool isOpen) {
  SoundHandle h = music();
  if (h) sound.voiceFadeTo(h, isOpen && _status == 2 ? 1 : 0, 0.5);
}

void S_baseSpeaker::openSound() {
  changeStatus(2);
  controlVoice(true);
  float s = relativeScale(getParent(), _size);
  // Opening can happen while a pulse runs; the old one goes first, or two endless scalings would
  // work on the same node.
  stopActionByTag(kPulseTag);
  runAction(act::repeatForever(act::sequence({act::scaleTo(0.2, 1.05f * s, 0.95f * s),
                                              act::scaleTo(0.2, s, 1.05f * s),
                                              act::scaleTo(0.2, s, s)})),
            kPulseTag);
  _soundAct = true;
  loadParticle();
}

void S_baseSpeaker::stopSound() {
  changeStatus(1);
  controlVoice(false);
  if (_soundAct) {
    stopActionByTag(kPulseTag);
    _soundAct = false;
    // A pulse cut short leaves the picture squashed or stretched, so the resting scale is put
    // back.
    setScale(relativeScale(getParent(), _size));
  }
  for (auto& h : _particles)
    if (ParticleSystem* p = h.get()) p->stopSystem();
}

void S_baseSpeaker::loadParticle() {
  if (_particles.size() < 4) _particles.resize(4);
  for (int i = 0; i < 4; ++i) {
    if (ParticleSystem* p = _particles[i].get()) {
      p->resetSystem();
      continue;
    }
    auto p = Tool.createParticle("yueqilz", this, false, false);
    if (!p) continue;
    p->setPosition(kNoteAt[i]);
    p->setLocalZOrder(50);
    // Emitter 0 keeps the texture it was created with; i = 1 takes particles/note/2.png and i = 3
    // takes 4.png.
    if (i > 0)
      if (auto tex = TextureCache::instance().get("particles/note/" + std::to_string(i + 1) + ".png"))
        p->setTexture(tex);
    _particles[i] = Handle<ParticleSystem>(p);
  }
}

void S_baseSpeaker::playClickSound(int id) {
  if (id == 1)
    soundEffect.playEffect("sfx26101003");
  else if (id == 3)
    soundEffect.playEffect("sfx26102042");
}

void S_baseSpeaker::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) {
    if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
    _myInfo["params"]["status"] = _status;
  }
}

}  // namespace town
