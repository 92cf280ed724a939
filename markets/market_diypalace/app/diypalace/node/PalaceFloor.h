// The palace's floor backdrops: each puts its floor's fixed pictures on the strip (depths from
// the main layer's `_limitZor`, L), starts their motion and answers its walk polygon, wall
// regions and DIY offsets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/diypalace/layer/MainLayer.h"
#include "app/diypalace/palace_values.h"
#include "host/layers/base_main_layer.h"

namespace town::diypalace {

class PalaceFloor : public FloorBackdrop {
 public:
  // Reads the layer's `_limitZor` once.
  void ctor(const Value& params) override;
  Sprite* pic(const std::string& path, Point at, int z, Point anchor = {0.5f, 0.5f}) {
    return addPicture(path, at, z, anchor);
  }
  int _limitZ = kLimitZor;
};

class Floor1 : public PalaceFloor {
 public:
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  float getDiyBgOffsetY() override { return 0; }
  // Between these strip x the view stands over the part where floor 2 exists.
  std::optional<MoveRect> getLimitMoveRect() override;
  // The turning copy of the dish on its squashed picture.
  static void turnDish(Sprite* dish);
};

class Floor2 : public PalaceFloor {
 public:
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  float getDiyBgOffsetY() override { return 65; }
  float getLimitMoveLeft() override { return 80; }
  // Breathing (1.05 x 0.95 over 1.5 .. 2.5 s) and drifting (30 .. 60 units over 5 .. 8 s).
  static void cloudBreathAction(Node* cloud);
  // Swinging 500 .. 1000 units either side of its start over 15 .. 20 s a leg.
  static void cloudSwing(Node* cloud);
};

}  // namespace town::diypalace
