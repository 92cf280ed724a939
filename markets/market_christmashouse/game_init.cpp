/*
 * Replaces the package's game object and then writes the layout table.
 */
#include "game_init.h"

#include "com/DataConfigChristmashouse.h"

namespace town::christmashouse {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigChristmashouse::run();
}

}  // namespace town::christmashouse
