// The hotel's floor backdrops: each puts its floor's fixed pictures on the strip (depths from
// the main layer's `_limitZor`, L, unless absolute), starts their motion and answers its walk
// polygon, wall areas and limits; those answers are fresh lists and draw nothing, so any
// floor's object can be asked.
#pragma once

#include <string>
#include <vector>

#include "host/layers/base_main_layer.h"

namespace town::diyhotel {

class MainLayer;

class HotelFloor : public FloorBackdrop {
 public:
  void ctor(const Value& params) override;
  float getDiyBgOffsetY() override { return 0; }
  float getLimitMoveLeft() override { return 80; }
  // A picture at depth L + dz (or `dz` itself when `absolute`).
  Sprite* pic(const std::string& path, Point at, int dz, bool absolute = false, Point anchor = {0, 0},
              Node* parent = nullptr);
  MainLayer* layer() const;
  int _limitZ = -11100;
};

class Floor1 : public HotelFloor {
 public:
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  // Not offered on floor 1 (the layer keeps its default).
  float getLimitMoveLeft() override { return 0; }
  // left 0, right V.fullSize.width - 3543 x scale: the view stays within x 0 to 3543.
  std::optional<MoveRect> getLimitMoveRect() override;
  // Breathing: t drawn once from 0.8 to 1.2 s; y to 0.97 / ratio in t, 1.03 x ratio in 2t,
  // back to 1 in t, forever.
  void nodeBreath(Node* node, float ratio = 1);
  static float breathTime();

  void loadBgWall();
  void loadFloor();
  void loadOutside();
  void loadLight();
  void loadTree();
  void loadShadow();
  void loadLeftWindow();
};

class Floor2 : public HotelFloor {
 public:
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  void loadFloor();
  void loadWall();
  void loadLight();
};

class Floor3 : public HotelFloor {
 public:
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  void loadFloor();
  void loadWall();
};

}  // namespace town::diyhotel
