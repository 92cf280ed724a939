// The manor's floor backdrops: each puts its floor's fixed pictures on the strip (depths from
// the main layer's `_limitZor`), starts their idle motions (sway, light beams, clouds) and
// answers its walk polygon, wall regions and limits; the answers are fresh lists and draw
// nothing, so either floor's object can be asked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/diycountrysidemanor/manor_values.h"
#include "host/layers/base_main_layer.h"

namespace town::diycountrysidemanor {

class ManorFloor : public FloorBackdrop {
 public:
  // Reads the layer's `_limitZor` once.
  void ctor(const Value& params) override;
  float getDiyBgOffsetY() override { return 0; }
  // A picture at depth L + dz, anchor (0, 0) unless given, scaled when `scale` is not 1.
  Sprite* pic(const std::string& path, Point at, int dz, Point anchor = {0, 0}, float scale = 1);
  // The flat sky (203, 244, 249) of `size` with its bottom-left corner at `at`, at L - 9999.
  Node* sky(Point at, Size size);
  // Sway: skew x to 1 then to -1 degree, each in RD.number(10, 20) / 10 s drawn anew for every
  // cycle, for as long as the picture lives.
  static void grassBreathe(Node* node);
  static float swayTime();
  // Light beam: at once, rotate to -5 and back to 0 and scale to 1.2 and back to 1, 10 s each
  // leg, forever.
  static void lightMove(Node* node);
  // Cloud: t whole seconds from 3 to 6 drawn once; for t s move (-10, 10) and scale 0.95 x 1,
  // then for t s move (10, -10) and scale 1.05 x 1.02, forever.
  static void cloudFloat(Node* node);
  int _limitZ = kLimitZor;
};

class Floor1 : public ManorFloor {
 public:
  void loadNodes() override { loadBgWall(); }
  void loadBgWall();
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  // left 0, right V.fullSize.width - 6570 x scale: the view stays within x 0 to 6570.
  std::optional<MoveRect> getLimitMoveRect() override;
};

class Floor2 : public ManorFloor {
 public:
  void loadNodes() override { loadBgWall(); }
  void loadBgWall();
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  float getLimitMoveLeft() override { return 0; }
};

}  // namespace town::diycountrysidemanor
