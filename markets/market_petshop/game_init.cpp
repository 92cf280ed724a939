#include "game_init.h"

#include "com/DataConfigPetshop.h"

namespace town::petshop {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigPetshop::run();
}

}  // namespace town::petshop
