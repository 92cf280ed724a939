// The DIY restaurant's place constants.
#pragma once

namespace town::diyrestaurant {

inline constexpr int kSceneId = 50;
inline constexpr const char* kSceneName = "diyrestaurant";
inline constexpr const char* kLimitZorGlobal = "G_diyrestaurantLimitZor";
inline constexpr int kLimitZor = -11100;
inline constexpr float kStripWidth = 5500;
// The upper floor spans strip x 1120 to 3545.
inline constexpr float kUpperLeft = 1120, kUpperRight = 3545;
inline constexpr const char* kTrack = "music/bgm26155001.mp3";

}  // namespace town::diyrestaurant
