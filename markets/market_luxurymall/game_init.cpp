#include "game_init.h"

#include "app/luxurymall/node/MallFit.h"
#include "com/DataConfigLuxurymall.h"
#include "host/life_tool.h"

namespace town::luxurymall {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigLuxurymall::run();
  // What falls to the floor behind a desk, a counter or a sign rests in front of its foot, and
  // never in the floor's far-left corner under the role bar's button.
  LifeTool.fallClearOfFixtures = true;
  LifeTool.placeNodeToFloor = placeNodeToMallFloor;
}

}  // namespace town::luxurymall
