// The couture shop package's start: a new game object, then the first-run defaults.
#pragma once

#include "host/game.h"

namespace town::couture {

// The package's game object.
class Game : public qx::GameBase {
 public:
  Game() { TAG = "game"; }
};

// Run by the host each time it loads the package. Installs nothing over the scene toolkit and
// starts no sound.
void gameInit();

}  // namespace town::couture
