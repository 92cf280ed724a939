// The house-building package's start: a new game object, the first-run DIY keys and the DIY
// placement rules with the first room's constants (clamp scene 30).
#pragma once

#include "host/diy/diy_package.h"
#include "host/game.h"

namespace town::diyhouse {

class Game : public qx::GameBase {
 public:
  Game() { TAG = "game"; }
};

inline constexpr int kSceneId = 30;
// The house opens under the first room's scene name; its hub tile has a name of its own.
inline constexpr const char* kSceneName = "diyroom";
inline constexpr const char* kHubName = "diyhouse";

DiyPackageConfig packageConfig();
void gameInit();

}  // namespace town::diyhouse
