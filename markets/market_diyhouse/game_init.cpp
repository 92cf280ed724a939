/*
 * Starts the house: new game object, then first-run defaults, then placement rules.
 */
#include "game_init.h"

#include "com/DataConfigDiyhouse.h"

namespace town::diyhouse {

DiyPackageConfig packageConfig() {
  DiyPackageConfig c;
  c.package = "diyhouse";
  c.sceneId = kSceneId;
  c.topMargin = 0;
  c.lowestBottom = diy::fixedLowestBottom;
  // The same 15 that DataConfigDiyhouse::run writes; change both together.
  c.nowTblIndexStart = 15;
  return c;
}

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigDiyhouse::run();
  diy::install(packageConfig());
}

}  // namespace town::diyhouse
