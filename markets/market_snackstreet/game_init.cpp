#include "game_init.h"

#include "com/DataConfigSnackstreet.h"
#include "host/life_tool.h"
#include "host/services/files.h"

namespace town::snackstreet {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigSnackstreet::run();
  // What falls behind a stall's cabinet or a streetlight's post rests in front of it.
  LifeTool.fallClearOfFixtures = true;
  // Ice-cream pictures of slots that no saved ice cream shows any more.
  removeUnnamedPictures("icecream");
}

}  // namespace town::snackstreet
