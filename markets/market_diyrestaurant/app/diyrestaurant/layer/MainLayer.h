// The DIY restaurant's main layer: two floors stacked in a 5500-unit strip (floor 2 viewed over
// x 1120 to 3545), the restaurant's music and 14 bobbing clouds; the floor polygon and the DIY
// values are taken again once the place is built.
#pragma once

#include "host/layers/multistorey_main_layer2.h"

namespace town::diyrestaurant {

class MainLayer : public MultistoreyMainLayer2 {
 public:
  MainLayer();
  void ctor(const Value& params) override;
  void onRender() override;
  void loadBgModule() override;
  void loadCloud();
  // floor(5400 x scale) on floor 1, floor(3600 x scale) on floor 2.
  float getBgMyWidth() const override;
  void enterGuide() override {}
};

}  // namespace town::diyrestaurant
