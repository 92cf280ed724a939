// The string of swinging coloured bulbs over the restaurant, on the host's lamp base.
#pragma once

#include <string>
#include <vector>

#include "host/s_nodes/s_base_lamp.h"

namespace town::luxurymall {

class S_coloured_lamp : public S_baseLamp {
 public:
  void ctor(const Value& params) override;
  // One bulb per point, its colour id cycling through `_maxTag`; then the swing.
  void loadLamp() override;
  void loadLight() override {}
  void loadOther() override {}
  void bulbsAct();
  void ceilingLampEffect() override;
  void openLight(bool noSnd = false) override;
  void closeLight(bool noSnd = false) override;
  // The colour id of bulb k (from 1).
  static int colourOf(int k, int maxTag);

  std::string _perPath;
  std::vector<int> _bulbIds;
  std::vector<float> _bulbAngles;
};

}  // namespace town::luxurymall
