// The first DIY room's start: a new game object, the first-run DIY keys and the DIY placement
// rules with the room's constants.
#pragma once

#include "host/diy/diy_package.h"
#include "host/game.h"

namespace town::diyroom {

class Game : public qx::GameBase {
 public:
  Game() { TAG = "game"; }
};

inline constexpr int kSceneId = 30;
inline constexpr const char* kSceneName = "diyroom";

// The room's placement constants (clamp scene 30, top margin 0, lowest bottom 20).
DiyPackageConfig packageConfig();
void gameInit();

}  // namespace town::diyroom
