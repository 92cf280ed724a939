// The DIY home's floor backdrops: the pictures of each floor in the one strip (floor 2 about 744
// units above floor 1), the swaying trees and falling leaves of the garden, and each floor's
// walk polygon and wall polygons.
#pragma once

#include "host/layers/base_main_layer.h"

namespace town::diyhome {

class Floor1 : public FloorBackdrop {
 public:
  std::string className() const override { return "Floor1"; }
  // Floor, fence, wall lines, column, window, outside view.
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
  // Every 0.8 s one to four leaves fall from the transparent tree picture `tree`.
  void loadLeaves(Node* tree);
};

class Floor2 : public FloorBackdrop {
 public:
  std::string className() const override { return "Floor2"; }
  // Floor, fence, wall lines, column, windows (no outside view).
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  std::vector<Polygon> getWallEdgePos() override;
};

}  // namespace town::diyhome
