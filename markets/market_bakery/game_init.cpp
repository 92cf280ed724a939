/*
 * Creates the Game, then prepares the cake photo counter.
 */
#include "game_init.h"

#include "com/DataConfigBakery.h"

namespace town::bakery {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigBakery::run();
}

}  // namespace town::bakery
