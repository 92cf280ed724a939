#include "game_init.h"

#include "app/hospital/node/S_robotPlate.h"
#include "com/ChildDataConfig.h"
#include "host/floor_fall.h"
#include "host/life_tool.h"

namespace town::hospital {

void gameInit() {
  game = std::make_shared<Game>();
  ChildDataConfig::run();
  // What falls to the floor behind a bench, a desk, a cabinet or the robot waiter rests in front
  // of it (the host's fall keeps it clear of the screen-fixed buttons too).
  LifeTool.fallClearOfFixtures = true;
  LifeTool.placeNodeToFloor = [](LifeNode* node, FloorParams& params, bool force) {
    params.pos = floorPointClearOfWaiter(node, params.pos);
    return LifeTool.defaultPlaceNodeToFloor(node, params, force);
  };
}

}  // namespace town::hospital
