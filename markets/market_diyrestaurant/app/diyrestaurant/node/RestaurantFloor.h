// The DIY restaurant's floor backdrops: the back walls and floors of the ground floor, the open
// upper floor with its pavilion and fences (744 units higher in the same strip), each floor's
// walk polygon and wall polygons, and the DIY offsets and move limits of each floor.
#pragma once

#include "host/layers/base_main_layer.h"

namespace town::diyrestaurant {

class Floor1 : public FloorBackdrop {
 public:
  std::string className() const override { return "Floor1"; }
  // Back wall, floor, wall lines.
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  float getDiyBgOffsetY() override { return 0; }
  // The strip's x from 0 to the screen width minus 3543 x scale.
  std::optional<MoveRect> getLimitMoveRect() override;
};

class Floor2 : public FloorBackdrop {
 public:
  std::string className() const override { return "Floor2"; }
  // Floor, fence, outside view.
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override { return {}; }
  float getDiyBgOffsetY() override { return 65; }
  float getLimitMoveLeft() override { return 80; }
};

}  // namespace town::diyrestaurant
