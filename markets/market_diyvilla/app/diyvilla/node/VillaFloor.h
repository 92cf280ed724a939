// The villa's floor backdrops: each puts its floor's fixed pictures on the strip, starts its
// motion and answers its walk polygon, wall areas and DIY offsets. Depths are given from the
// main layer's `_limitZor` (L).
#pragma once

#include <string>
#include <vector>

#include "host/layers/base_main_layer.h"

namespace town::diyvilla {

class MainLayer;

class VillaFloor : public FloorBackdrop {
 public:
  void ctor(const Value& params) override;
  float getDiyBgOffsetY() override { return 20; }
  float getLimitMoveLeft() override { return 80; }

  // A picture on the strip at strip coordinates (centre anchor unless given).
  Sprite* pic(const std::string& path, Point at, int z, Point anchor = {0.5f, 0.5f});
  // The elevator shaft of floors 2 to 4 with its floor sign `sign` (1 to 3).
  void elevatorShaft(int sign);
  MainLayer* layer() const;
  Node* strip() const;
  int _limitZ = -11100;
};

class Floor1 : public VillaFloor {
 public:
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  float getLimitMoveLeft() override { return 0; }
};

class Floor2 : public VillaFloor {
 public:
  void ctor(const Value& params) override;
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  void onEnterTransitionFinish() override;
  // The music watcher on the main layer: switches between the villa and the stage music as
  // the view comes near the stage and leaves it (started once).
  void updateBgMusic();
  // One step of the watcher.
  void watchMusic();
  void createArrow();
  void arrowsAction(float time);
  int _musicStatus = 1;
  bool _watching = false;
  std::vector<Handle<Node>> _arrowList;
};

class Floor3 : public VillaFloor {
 public:
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
};

class Floor4 : public VillaFloor {
 public:
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  std::optional<float> getLimitMoveRight() override { return -150.0f; }
  void loadMeteorShower();
  void moveAction(Node* meteor);
};

}  // namespace town::diyvilla
