// The dormitory package's start: a new game object, then the first-run defaults.
#pragma once

#include "host/game.h"

namespace town::dormitory {

// The package's game object.
class Game : public qx::GameBase {
 public:
  Game() { TAG = "game"; }
};

// Run by the host each time it loads the package.
void gameInit();

}  // namespace town::dormitory
