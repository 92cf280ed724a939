// The shower head over the bathtub: a tap switches a spray into the tub on and off, with a
// running-water sound; the spray washes the pets in the tub.
#pragma once

#include "engine/particles.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::zvhome {

class S_shower : public StaticNode {
 public:
  static constexpr const char* kWaterSound = "sfx26108005";
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // The state into the entry; the running water ends with the place.
  void onExitTransitionStart() override;
  void onDestructor() override;
  void touchEvent();
  void createWaterParticle();
  void stopWaterParticle();
  bool isRunning() const { return _status == 2; }

  Handle<ParticleSystem> _showerParti;
  SoundHandle _waterSound;

 private:
  void writeState();
};

}  // namespace town::zvhome
