// The DIY home's main layer: two floors stacked in a 4080-unit strip (floor 2 viewed from
// x 595), the home's music, the tiled sky, 24 drifting clouds and the ceiling slab between the
// floors.
#pragma once

#include "host/layers/multistorey_main_layer2.h"

namespace town::diyhome {

class MainLayer : public MultistoreyMainLayer2 {
 public:
  MainLayer();
  void ctor(const Value& params) override;
  void loadBgModule() override;
  void loadSky();
  // Twelve points with two clouds each, 4500 units apart, drifting right 50 units a second.
  void loadCloud();
  // The slab between the floors: 15 pictures in a row and one at its left end.
  void loadInterlayer();
  void enterGuide() override {}
};

}  // namespace town::diyhome
