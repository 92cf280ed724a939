/*
 * Creates the shared game object, then runs the first-run defaults.
 */
#include "game_init.h"

#include "com/DataConfigSuperMarket.h"

namespace town::supermarket {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigSuperMarket::run();
}

}  // namespace town::supermarket
