// The DIY home's place constants.
#pragma once

namespace town::diyhome {

inline constexpr int kSceneId = 39;
inline constexpr const char* kSceneName = "diyhome";
inline constexpr const char* kLimitZorGlobal = "G_diyHomeLimitZor";
inline constexpr int kLimitZor = -10100;
inline constexpr float kStripWidth = 4080;
inline constexpr float kUpperLeft = 595;  // the view of floor 2 starts here
inline constexpr const char* kTrack = "music/bgm26137001.mp3";

}  // namespace town::diyhome
