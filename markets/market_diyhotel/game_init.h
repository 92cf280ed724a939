// The hotel's start: a new game object, the depth base and first-run DIY keys, and the DIY
// placement rules with the hotel's constants (place 54, top margin 7, lowest bottom 20).
#pragma once

#include "host/diy/diy_package.h"
#include "host/game.h"

namespace town::diyhotel {

class Game : public qx::GameBase {
 public:
  Game() { TAG = "game"; }
};

inline constexpr int kSceneId = 54;
inline constexpr const char* kSceneName = "diyhotel";
inline constexpr const char* kLimitZorGlobal = "G_diyhotelLimitZor";
// -10110 + 10 - 1000.
inline constexpr int kLimitZor = -11100;
// The tables' holder ids run up to 28.
inline constexpr int kNowTblIndexStart = 29;

DiyPackageConfig packageConfig();
void gameInit();

}  // namespace town::diyhotel
