// The villa's main layer: four floors on a 5890-unit strip, opening on floor 2; the villa's
// scroll limits per floor, its music (the stage music near the stage on floor 2, by device
// language) and the decorations its backdrops ask for.
#pragma once

#include <optional>

#include "host/layers/diy_multistorey_main_layer.h"

namespace town::diyvilla {

inline constexpr const char* kTrackVilla = "music/bgm26164001.mp3";
inline constexpr const char* kTrackStage = "music/bgm26164005.mp3";
inline constexpr const char* kTrackStageOther = "music/bgm26164006.mp3";
inline constexpr float kStageMusicDistance = 3900;

class MainLayer : public DiyMultistoreyMainLayer {
 public:
  MainLayer();
  // Floor 1 swipes vertically only while the strip's x is at or left of 0.
  bool isForbidMoveY(float disy = 0, float py = 0) override;
  void loadMultipleMusic(std::optional<int> index = std::nullopt) override;
  // The track the music index names for the device language (2 becomes 3 but for zh, zht).
  static const char* trackFor(int index);
  // Whether floor 2's view is near the stage: |x - minX| >= 3900 x scale.
  bool nearStage() const;
  int _musicIndex = 0;

  // Decorations of the backdrops.
  void cloudBreathAction1(Node* obj);
  void lucusBreathAction(Node* obj);
  void crownBreathAction1_1(Node* obj, float scaleX1, float scaleX2, float time1, float time2);
};

}  // namespace town::diyvilla
