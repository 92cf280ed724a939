#include "game_init.h"

#include "app/petshop/node/PetshopFloor.h"
#include "com/DataConfigPetshop.h"
#include "host/life_tool.h"

namespace town::petshop {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigPetshop::run();
  // What falls behind the radish tree or the first display stand rests where a finger finds it.
  LifeTool.placeNodeToFloor = placeNodeToPetshopFloor;
}

}  // namespace town::petshop
