// The manor's main layer: the multi-floor DIY layer with two floors on a 4700-unit strip,
// floor 1 scrolled over 6570 units, floor 2 over 5500 from up to 400 screen units right of
// its origin; one track always, no entry event and no elevator. A floor change hands on the
// strip's x shifted 800 towards the other floor, held within the target floor's limits.
#pragma once

#include <optional>

#include "host/layers/diy_multistorey_main_layer.h"

namespace town::diycountrysidemanor {

inline constexpr const char* kTrack = "music/bgm26192001.mp3";
inline constexpr float kFloorShift = 800;

class MainLayer : public DiyMultistoreyMainLayer {
 public:
  // A floor's strip x limits, screen units.
  struct MoveLimit {
    float maxX, minX;
  };
  static MoveLimit bgMoveLimit(int floor);
  // x shifted by +800 going to floor 2 and -800 going to floor 1, then held to the target
  // floor's maxX and after that to its minX.
  static float shiftedX(float x, int index);

  MainLayer();
  void ctor(const Value& params) override;
  void setBgMoveLimitX() override;
  void loadMultipleMusic(std::optional<int> index = std::nullopt) override;
  // Page statistics, then the scene again with nowIndex, arriveFloor, nowBgPoint (the shifted
  // x), isFloorMove and isMulChange; no sceneId and no isDiyhouse.
  void enterNextFloor(int index, bool arriveFloor, bool isMulChange) override;
  float falseFloorTileY(int floor) const override { return floor == 1 ? 0 : -12; }
  // floor(6500 x scale) on floor 1, floor(5500 x scale) on floor 2.
  float getBgMyWidth() const override;
};

}  // namespace town::diycountrysidemanor
