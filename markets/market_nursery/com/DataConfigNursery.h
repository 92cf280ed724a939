// First-run defaults of the nursery package: its entry flag, the child's music choice and the
// balloon count, each written only when the key was never written.
#pragma once

namespace town::nursery {

inline constexpr const char* kFirstEnterKey = "MARKET_FIRSET_ENTER_SCENE12";
inline constexpr const char* kMusicIndexKey = "NURSERY_MUSIC_INDEX";
inline constexpr const char* kBalloonCountKey = "NURSERY_BALLONCOUNT";

inline constexpr int kDefaultMusicIndex = 1;
inline constexpr int kDefaultBalloonCount = 3;

struct DataConfigNursery {
  static void run();
};

}  // namespace town::nursery
