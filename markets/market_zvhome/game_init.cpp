#include "game_init.h"

#include "com/DataConfigZvhome.h"

namespace town::zvhome {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigZvhome::run();
}

}  // namespace town::zvhome
