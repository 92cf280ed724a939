// The music corner and the fill light: the drum kit, the electronic organ, the speaker that
// fades the place's music out and in, the rock-sign toy and the vlogger corner's fill light.
// None takes drops; each acts when a finger touches it.
#pragma once

#include <vector>

#include "engine/particles.h"
#include "host/node/life_node.h"

namespace town::dormitory {

class S_drum_stand : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // Registers as the layer's `_drum`.
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // One hit: the drum sound, a burst and the wobble (0.2 s, during which hits do nothing).
  void playWorkAct();
  void loadParticle();

  bool _playWorkAct = false;
};

class S_electronic_organ : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void checkIsPlayMusic();
  void playMusic();
  void stopMusic();
  void loadParticle();
  void removeParticle();

  bool _isTurnOn = false;
  std::vector<Handle<ParticleSystem>> _particles;
};

class S_speaker : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // The saved state: on lets the music play, off fades it to silence.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void playClickSound(int id) override;

  void openSound();
  void stopSound();
  // Fades the main layer's track to full volume or to silence in 0.5 s.
  void controlVoice(bool isOpen);
  void changeStatus(int status);
  void loadParticle();

  std::vector<Handle<ParticleSystem>> _particles;
  bool _soundAct = false;

 private:
  static constexpr int kPulseTag = 0x6d21;
};

class S_rock : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void rockAction();

  Handle<Node> _rock;
  bool _busy = false;
};

class S_fill_light : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void changeStatus();
  void openLight();
  void closeLight();

  Handle<Node> _light;
};

}  // namespace town::dormitory
