// The radio on the fireplace: a tap switches the place's music track on (the radio pulses and
// sends up notes) or off. Its state (1 off, 2 on) is kept in its entry.
#pragma once

#include <array>

#include "engine/particles.h"
#include "host/node/life_node.h"

namespace town::christmashouse {

class S_radio : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_radio";
  static constexpr int kPulseTag = 0x7c01;
  void ctor(const Value& params) override;
  // Registers as the layer's `_radio`.
  void loadOther() override;
  // The saved state applied to track 1.
  void initData() override;
  // Every touch start toggles, without a lock.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void playClickSound(int id) override;
  void onExitTransitionStart() override;

  void openSound();
  void stopSound();
  void controlVoice(bool isOpen);
  void changeStatus(int status);
  void loadParticle();

  bool _pulsing = false;
  std::array<Handle<ParticleSystem>, 3> _particles;
};

}  // namespace town::christmashouse
