// The school's main layer on the host's multi-floor base: the 3970-unit strip of the floor
// shown with its scroll limits and walk polygon, the layout, the floor's music, the backdrop,
// the vertical move toward the other floor (left part of floor 1, anywhere on floor 2), the
// floor change, and the drawings written when the place is left.
#pragma once

#include <vector>

#include "host/layers/base_main_layer.h"
#include "host/services/sound.h"

namespace town::seniorhighschool {

class MainLayer : public MultistoreyMainLayer {
 public:
  static constexpr float kStripWidth = 3970;
  // Design x up to which each floor scrolls.
  static constexpr float kScrollEnd1 = 3950, kScrollEnd2 = 3750;
  // Floor 1 lets the vertical move start only left of this design x.
  static constexpr float kMoveYLimit = -2200;
  static constexpr const char* kTrack1 = "music/bgm26127001.mp3";
  static constexpr const char* kTrack2 = "music/bgm26122001.mp3";

  MainLayer();

  void ctor(const Value& params) override;
  // Strip, layout, music, backdrop, then the screen-fixed bars.
  void onRender() override;
  void onExitTransitionStart() override;
  void touchBg() override { bindFloorSwipe(); }
  void enterGuide() override {}

  void loadBgNode();
  // The shown floor's scroll limits, worked out now (screen width and scale as they stand).
  void setBgMoveLimitX();
  void setFloorEdgePos();
  // {minX, maxX} of a floor in screen units.
  static std::pair<float, float> bgMoveLimit(int floor);
  static Polygon floorPolygon(int floor);
  Polygon getFloorEdgePos(LifeNode* node = nullptr) override;
  Node* getFloorNode(LifeNode* node = nullptr, LifeNode* fromStatic = nullptr) override;

  // Floor 1: `_bgm` anew with the classroom music. Floor 2: the club's two tracks, silent.
  void loadMultipleMusic();
  void loadMultipleMusic2();

  bool isForbidMoveY(float disy, float py = 0) override;
  std::string falseFloorPicture(int floor, int tile, bool night) override;
  float falseFloorTileY(int) const override { return -12; }
  // Re-enters the scene on `index` at the strip's x (no white fade).
  void enterNextFloor(int index, bool arriveFloor, bool isMulChange) override;
  // Writes every drawing entered for saving, then empties the list.
  void saveDraw();
  // The change effect on a new prop: a sound and a short burst on the node.
  void loadChangeParticleB(LifeNode* node1, LifeNode* node2);

  SoundHandle _bgm;
  std::vector<SoundHandle> _musicTable;
};

}  // namespace town::seniorhighschool
