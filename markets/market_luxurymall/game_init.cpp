/*
 * Creates the package's game object, then writes the storage defaults.
 */
#include "game_init.h"

#include "com/DataConfigLuxurymall.h"

namespace town::luxurymall {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigLuxurymall::run();
}

}  // namespace town::luxurymall
