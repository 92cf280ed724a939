// The main layer of both DIY rooms: the 6680-unit strip (garden, then the house from x 1480),
// windows, skirting lines, wall columns, the backdrop halves and house wall, the floor polygon,
// the four wall quadrilaterals and the room's music.
#pragma once

#include <vector>

#include "host/layers/base_diy_main_layer.h"

namespace town::diyroom {

inline constexpr const char* kMusicTrack = "music/bgm26123001.mp3";

class MainLayer : public BaseDiyMainLayer {
 public:
  MainLayer() { TAG = "Main"; }
  void loadBgNode() override;
  void loadBgModule() override;
  void loadWindows();
  void loadWallLine();
  void loadColumn();
  void setFloorEdgePos();
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;
  std::vector<Polygon> getWallEdgePos() override;
  void onEnterTransitionFinish() override;
  void enterGuide() override {}
};

}  // namespace town::diyroom
