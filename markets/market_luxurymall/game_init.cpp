#include "game_init.h"

#include "com/DataConfigLuxurymall.h"
#include "host/life_tool.h"

namespace town::luxurymall {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigLuxurymall::run();
  // What falls to the floor behind a desk, a counter or a sign rests in front of its foot.
  LifeTool.fallClearOfFixtures = true;
}

}  // namespace town::luxurymall
