#include "game_init.h"

#include "com/DataConfigSuperMarket.h"
#include "host/life_tool.h"

namespace town::supermarket {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigSuperMarket::run();
  // What falls behind a security gate, a sign or a board rests in front of it.
  LifeTool.fallClearOfFixtures = true;
}

}  // namespace town::supermarket
