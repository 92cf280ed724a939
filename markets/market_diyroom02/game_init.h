// The second DIY room's start: a new game object, the first-run DIY keys and the DIY placement
// rules with its constants (clamp scene 31).
#pragma once

#include "host/diy/diy_package.h"
#include "host/game.h"

namespace town::diyroom02 {

class Game : public qx::GameBase {
 public:
  Game() { TAG = "game"; }
};

inline constexpr int kSceneId = 31;
inline constexpr const char* kSceneName = "diyroom02";

DiyPackageConfig packageConfig();
void gameInit();

}  // namespace town::diyroom02
