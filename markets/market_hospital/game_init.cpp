#include "game_init.h"

#include "com/ChildDataConfig.h"

namespace town::hospital {

void gameInit() {
  game = std::make_shared<Game>();
  ChildDataConfig::run();
}

}  // namespace town::hospital
