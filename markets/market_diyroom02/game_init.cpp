/*
 * Starts the room: gameInit makes the game object, writes the defaults and then installs the
 * placement rules, whose starting index 15 matches DataConfigDiyroom02::run.
 */
#include "game_init.h"

#include "com/DataConfigDiyroom02.h"

namespace town::diyroom02 {

DiyPackageConfig packageConfig() {
  DiyPackageConfig c;
  c.package = "diyroom02";
  c.sceneId = kSceneId;
  c.topMargin = 0;
  c.lowestBottom = diy::fixedLowestBottom;
  c.nowTblIndexStart = 15;
  return c;
}

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigDiyroom02::run();
  diy::install(packageConfig());
}

}  // namespace town::diyroom02
