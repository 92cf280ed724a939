// The countryside manor's start: a new game object, the depth base and first-run DIY keys,
// and the DIY placement rules with the manor's constants (place 69, top margin 7, lowest
// bottom 20).
#pragma once

#include "app/diycountrysidemanor/manor_values.h"
#include "host/diy/diy_package.h"
#include "host/game.h"

namespace town::diycountrysidemanor {

class Game : public qx::GameBase {
 public:
  Game() { TAG = "game"; }
};

DiyPackageConfig packageConfig();
void gameInit();

}  // namespace town::diycountrysidemanor
