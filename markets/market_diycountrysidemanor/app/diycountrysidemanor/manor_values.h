// The countryside manor's constants: its place id and names, the depth base and its global, the
// first holder counter, the stairs' holder id and the activity label.
#pragma once

namespace town::diycountrysidemanor {

inline constexpr int kSceneId = 69;
inline constexpr const char* kPackage = "diycountrysidemanor";
inline constexpr const char* kSceneName = "diycountrysidemanor";
inline constexpr const char* kLimitZorGlobal = "G_diycountrysidemanorLimitZor";
// -10110 + 10 - 1000.
inline constexpr int kLimitZor = -11100;
// The tables give no holder ids; the stairs fix 50.
inline constexpr int kNowTblIndexStart = 10;
inline constexpr int kStairsHolderId = 50;
inline constexpr const char* kActivityLabel = "建筑-DIY乡村庄园一";

}  // namespace town::diycountrysidemanor
