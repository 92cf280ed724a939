/*
 * Starts the package by creating the shared game object, seeding stored defaults and wrapping the
 * floor-placing hook.
 */
#include "game_init.h"

#include "app/hospital/node/S_robotPlate.h"
#include "com/ChildDataConfig.h"
#include "host/floor_fall.h"
#include "host/life_tool.h"

namespace town::hospital {

void gameInit() {
  game = std::make_shared<Game>();
  ChildDataConfig::run();
  LifeTool.placeNodeToFloor = [](LifeNode* node, FloorParams& params, bool force) {
    // The position is changed in the caller's own params, before the default placing reads them.
    params.pos = floorPointClearOfWaiter(node, params.pos);
    return LifeTool.defaultPlaceNodeToFloor(node, params, force);
  };
}

}  // namespace town::hospital
