// The music corner and the fill light: the drum kit, the electronic organ, the speaker that
// fades the place's music out and in, the rock-sign toy and the vlogger corner's fill light.
// None takes drops; each acts when a finger touches it.
#pragma once

#include <vector>

#include "engine/particles.h"
#include "host/node/life_node.h"
#include "host/s_nodes/s_base_speaker.h"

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

// The speaker is the host's, with the dormitory's picture and its main layer's track.
class S_speaker : public S_baseSpeaker {
 public:
  S_speaker() : S_baseSpeaker("dormitory/static/speaker/1.png") {}
  SoundHandle music() const override;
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
