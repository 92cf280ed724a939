/*
 * Replaces the package's game object, then runs the first-run defaults.
 */
#include "game_init.h"

#include "com/DataConfigDormitory.h"

namespace town::dormitory {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigDormitory::run();
}

}  // namespace town::dormitory
