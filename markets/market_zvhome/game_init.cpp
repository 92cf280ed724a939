#include "game_init.h"

#include "app/zvhome/node/HomeFit.h"
#include "com/DataConfigZvhome.h"
#include "host/life_tool.h"
#include "host/services/files.h"

namespace town::zvhome {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigZvhome::run();
  // What falls behind the sofa, the dustbin or the floor puzzle rests in front of it.
  LifeTool.fallClearOfFixtures = true;
  // Cake pictures whose cakes are gone (eaten, swallowed by a dustbin, lost with a reset).
  removeUnnamedPictures("zvCake");
}

}  // namespace town::zvhome
