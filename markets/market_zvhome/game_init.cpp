#include "game_init.h"

#include "app/zvhome/node/HomeFit.h"
#include "com/DataConfigZvhome.h"
#include "host/services/files.h"

namespace town::zvhome {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigZvhome::run();
  // Cake pictures whose cakes are gone (eaten, swallowed by a dustbin, lost with a reset).
  removeUnnamedPictures("zvCake");
}

}  // namespace town::zvhome
