/*
 * Creates a new shared Game, then fills in the stored defaults.
 */
#include "game_init.h"

#include "com/DataConfigNursery.h"

namespace town::nursery {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigNursery::run();
}

}  // namespace town::nursery
