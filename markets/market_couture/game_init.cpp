/*
 * Replaces the shared `game` pointer on each start, before the defaults run.
 */
#include "game_init.h"

#include "com/DataConfigMarket.h"

namespace town::couture {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigMarket::run();
}

}  // namespace town::couture
