// The pet shop's tap. Tag 2 is the bathtub's shower: a tap turns its spray and water sound on
// (washing the pets in the tub and filling it) or off. Tags 1 and 3 open and close the water
// of the sink they stand on.
#pragma once

#include "engine/particles.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town {
class S_baseSink;
}

namespace town::petshop {

class S_bathtub;

class S_tap : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_tap";
  static constexpr const char* kWaterSound = "sfx26108005";

  void ctor(const Value& params) override;
  // Registers on its parent as `_tap`.
  void onRender() override;
  void loadOther() override;
  // A shower saved open sprays again (and washes the pets) without filling the tub.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;

  void touchEvent();
  void touchEvent2();
  void createWaterParticle();
  void stopWaterParticle();
  void playWaterSound();
  void stopWaterSound();

  S_baseSink* sink() const;

  Handle<ParticleSystem> _showerParti;
  SoundHandle _waterSound;

 private:
  void registerOnParent();
};

}  // namespace town::petshop
