// The grooming room's bathtub: the host's tub with one drop area, props up to 200 wide, a
// water floor that rises with one wave on the first filling, steam when the shower turns on,
// pets washed at every filling and shower, and only non-pets right of x 50 bobbing.
#pragma once

#include "engine/particles.h"
#include "host/s_nodes/s_base_bathtub.h"

namespace town::petshop {

class S_bathtub : public S_baseBathtub {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_bathtub";
  static constexpr float kSteamSeconds = 5;

  void ctor(const Value& params) override;
  // Front pictures and the water floor, then the tub registers as the layer's `_bathtub`.
  void loadOther() override;
  // Filled without steam when saved with water; characters inside count.
  void initData() override;
  // Steam unless `noSteam`; the first call of a visit fills: pets washed (0.3 s), the floor
  // rises and one wave shows after `delay`.
  void loadWave(float delay, bool noSteam) override;
  using S_baseBathtub::loadWave;
  // The steam "reqi" for 5 s, removed 1 s later; none while one runs.
  void loadHotWaterParticle();
  bool canFloat(LifeNode* item) const override;
  // Only the capsule body lies higher (y + 15).
  void bodyShift(LifeNode* role, Point& p) override;
  // Entering writes no `isRole`.
  void onRoleEntered(LifeNode*) override {}

  Handle<ParticleSystem> _hotParticle;
  Rect _hangRect{50, 0, 150, 50};
};

}  // namespace town::petshop
