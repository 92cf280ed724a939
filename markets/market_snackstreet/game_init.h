// The snack street's package start: a new game object, then the first-run defaults.
#pragma once

#include "host/game.h"

namespace town::snackstreet {

class Game : public qx::GameBase {
 public:
  Game() { TAG = "game"; }
};

// Run by the host each time it loads the package.
void gameInit();

}  // namespace town::snackstreet
