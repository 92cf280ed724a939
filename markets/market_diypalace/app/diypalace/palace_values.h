// The palace's place constants.
#pragma once

namespace town::diypalace {

inline constexpr int kSceneId = 55;
inline constexpr const char* kSceneName = "diypalace";
inline constexpr const char* kLimitZorGlobal = "G_diypalaceLimitZor";
inline constexpr int kLimitZor = -11100;

}  // namespace town::diypalace
