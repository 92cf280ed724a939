#include "game_init.h"

#include "com/DataConfigSnackstreet.h"
#include "host/services/files.h"

namespace town::snackstreet {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigSnackstreet::run();
  // Ice-cream pictures of slots that no saved ice cream shows any more.
  removeUnnamedPictures("icecream");
}

}  // namespace town::snackstreet
