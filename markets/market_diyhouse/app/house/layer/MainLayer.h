// The house's main layer: strip, backdrop, floor polygon and walls are the DIY base's; it only
// answers the polygon the base stored.
#pragma once

#include "host/layers/base_diy_main_layer.h"

namespace town::diyhouse {

class MainLayer : public BaseDiyMainLayer {
 public:
  MainLayer() { TAG = "Main"; }
  Polygon getFloorEdgePos(LifeNode* = nullptr) override { return _poly.empty() ? houseFloorPolygon() : _poly; }
};

}  // namespace town::diyhouse
