#include "game_init.h"

#include "com/ChildDataConfig.h"
#include "host/life_tool.h"

namespace town::hospital {

void gameInit() {
  game = std::make_shared<Game>();
  ChildDataConfig::run();
  // What falls to the floor behind a bench, a desk or a cabinet rests in front of it.
  LifeTool.fallClearOfFixtures = true;
}

}  // namespace town::hospital
