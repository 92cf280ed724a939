/*
 * Creates the shared Game object, then seeds the package's stored defaults.
 */
#include "game_init.h"

#include "com/DataConfigSeniorhighschool.h"

namespace town::seniorhighschool {

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigSeniorhighschool::run();
}

}  // namespace town::seniorhighschool
