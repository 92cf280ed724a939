// The villa's start: a new game object, the depth base and first-run DIY keys, and the DIY
// placement rules with the villa's constants (place 59, top margin 0, lowest bottom 20, the
// stage hand-off of characters landing on it).
#pragma once

#include "host/diy/diy_package.h"
#include "host/game.h"

namespace town::diyvilla {

class Game : public qx::GameBase {
 public:
  Game() { TAG = "game"; }
};

inline constexpr int kSceneId = 59;
inline constexpr const char* kSceneName = "diyvilla";
inline constexpr const char* kLimitZorGlobal = "G_diyvillaLimitZor";
inline constexpr int kLimitZor = -11100;

DiyPackageConfig packageConfig();
// A landed character whose feet stand inside the stage (strictly within its box, above 20) is
// handed to the stage's judge; nothing without a stage.
void stageHandOff(LifeNode* role, const Point& pos);
void gameInit();

}  // namespace town::diyvilla
