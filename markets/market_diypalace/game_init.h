// The palace's start: a new game object, the first-run defaults and the DIY placement rules
// with the palace's constants (place 55, lowest bottom 20, depth trace).
#pragma once

namespace town::diypalace {

inline constexpr int kSceneId = 55;
inline constexpr const char* kSceneName = "diypalace";
inline constexpr const char* kLimitZorGlobal = "G_diypalaceLimitZor";
inline constexpr int kLimitZor = -11100;

void gameInit();

}  // namespace town::diypalace
