// The luxury home's floor backdrops: the garage, the rooms with the waterfall, pond and window
// views, and the roof with its terrace. Each draws its floor's pictures on the strip (depths
// from the depth base) and answers its walk polygon, wall regions and limits as fresh lists.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game_init.h"
#include "host/layers/base_main_layer.h"

namespace town::diyluxuryhome {

class LuxuryFloor : public FloorBackdrop {
 public:
  static constexpr Point kCentre{0.5f, 0.5f};
  float getDiyBgOffsetY() override { return 0; }
  // "diyluxuryhome/background/<path>" at depth base + dz (on the strip) or at local z `dz`
  // inside `parent`.
  Sprite* pic(const std::string& path, Point at, int dz, Point anchor = {0, 0}, Node* parent = nullptr);
  // A flat sky of `size` and colour (188, 244, 253) centred as `anchor` says.
  Node* sky(Point at, Size size, int dz, Point anchor);
  // The host's tree breathing.
  static void nodeBreath(Node* node, float ratio = 1);
  int _limitZ = kLimitZor;
};

class Floor1 : public LuxuryFloor {
 public:
  // Reads the depth base from the global.
  void ctor(const Value& params) override;
  void loadNodes() override { loadWall(); }
  void loadWall();
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  std::optional<MoveRect> getLimitMoveRect() override;
};

class Floor2 : public LuxuryFloor {
 public:
  // Waterfall streaks move 5 units a tick and wrap at the picture's height + 100.
  static constexpr float kStreakStep = 5;
  void ctor(const Value& params) override;
  void loadNodes() override {
    loadFloor();
    loadWindows();
  }
  void loadFloor();
  void loadWindows();
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  float getLimitMoveLeft() override { return 80; }
  std::optional<MoveRect> getLimitMoveRect() override;
  Handle<Sprite> _pond, _waterfall;
};

class Floor3 : public LuxuryFloor {
 public:
  void ctor(const Value& params) override;
  void loadNodes() override {
    loadFloor();
    loadElevatorBg();
    loadWall();
  }
  void loadFloor();
  void loadElevatorBg();
  void loadWall();
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  float getLimitMoveLeft() override { return 80; }
};

}  // namespace town::diyluxuryhome
