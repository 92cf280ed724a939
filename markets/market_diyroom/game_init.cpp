/*
 * Creates the game object, writes the first-run defaults, then installs the placement rules.
 */
#include "game_init.h"

#include "com/DataConfigDiyroom.h"

namespace town::diyroom {

DiyPackageConfig packageConfig() {
  DiyPackageConfig c;
  c.package = "diyroom";
  c.sceneId = kSceneId;
  c.topMargin = 0;
  c.lowestBottom = diy::fixedLowestBottom;
  // Same number as DataConfigDiyroom::run writes; change both together.
  c.nowTblIndexStart = 15;
  return c;
}

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigDiyroom::run();
  diy::install(packageConfig());
}

}  // namespace town::diyroom
