// The Christmas house package's start: a new game object, then the stored copy of the table.
#pragma once

#include "host/game.h"

namespace town::christmashouse {

// The package's game object.
class Game : public qx::GameBase {
 public:
  Game() { TAG = "game"; }
};

// Run by the host each time it loads the package.
void gameInit();

}  // namespace town::christmashouse
