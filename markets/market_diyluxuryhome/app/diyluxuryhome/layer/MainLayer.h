// The luxury home's main layer: the multi-floor DIY layer with three floors of their own widths
// (garage 3300, rooms and roof 5900; floor 1 scrolls to 3430), opening on floor 2; the entry
// event on every entry but a reset, one track always, the hotel's floor change, and a vertical
// drag held back over parts of floors 1 and 2.
#pragma once

#include <optional>

#include "host/layers/diy_multistorey_main_layer.h"

namespace town::diyluxuryhome {

inline constexpr const char* kTrack = "music/bgm26189001.mp3";
// On floor 2 past this strip x (screen units) a finger moving up starts no swipe.
inline constexpr float kForbidUpX = -1378;

class MainLayer : public DiyMultistoreyMainLayer {
 public:
  // A floor's design width (3300, 5900, 5900; 4700 for any other).
  static float floorWidth(int floor);

  MainLayer();
  void ctor(const Value& params) override;
  void onRender() override;
  void loadMultipleMusic(std::optional<int> index = std::nullopt) override;
  void enterNextFloor(int index, bool arriveFloor, bool isMulChange) override;
  // The floor's width times the strip scale, not rounded.
  float getBgMyWidth() const override;
  // True, except on floor 2 with the strip left of -1378 and the finger moving up (`dy` > 0,
  // the shared layer's sign): then only while the strip stands below its rest (`py` < 0).
  bool isForbidMoveY(float dy = 0, float py = 0) override;
  // Each move of a vertical drag: horizontal when isForbidMoveY refuses, held while the strip's
  // x lies outside [right, left) of the floor's move limits taken at touch start.
  VerticalMove verticalMove(float dy) override;
  void swipeBegan() override { _limitX = getLimitMoveRect(); }

  bool _isReset = false;
  std::optional<FloorBackdrop::MoveRect> _limitX;
};

}  // namespace town::diyluxuryhome
