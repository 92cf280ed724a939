// The luxury home's start: a new game object, the package's own first-run defaults (the depth
// base and the DIY keys), and the DIY placement rules with its constants (place 68, top margin
// 7, lowest bottom 20).
#pragma once

#include "host/diy/diy_package.h"
#include "host/game.h"

namespace town::diyluxuryhome {

class Game : public qx::GameBase {
 public:
  Game() { TAG = "game"; }
};

inline constexpr int kSceneId = 68;
inline constexpr const char* kPackage = "diyluxuryhome";
inline constexpr const char* kSceneName = "diyluxuryhome";
inline constexpr const char* kModuleName = "market_diyluxuryhome";
inline constexpr const char* kLimitZorGlobal = "G_diyLimitZor";
// -10110 + 10 - 1000.
inline constexpr int kLimitZor = -11100;
inline constexpr int kNowTblIndexStart = 10;
// Holder ids the tables fix: the pool and the two flights.
inline constexpr int kPoolHolderId = 28;
inline constexpr int kLowerFlightId = 150;
inline constexpr int kUpperFlightId = 151;

DiyPackageConfig packageConfig();
void gameInit();

}  // namespace town::diyluxuryhome
