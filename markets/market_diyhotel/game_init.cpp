/*
 * Starts the hotel: a new game object replaces the old one, the first-run defaults are written,
 * and the placement rules are installed last.
 */
#include "game_init.h"

#include "com/DataConfigDiyhotel.h"

namespace town::diyhotel {

DiyPackageConfig packageConfig() {
  DiyPackageConfig c;
  c.package = "diyhotel";
  c.sceneId = kSceneId;
  c.topMargin = 7;
  c.lowestBottom = diy::fixedLowestBottom;
  c.nowTblIndexStart = kNowTblIndexStart;
  c.needsMainLayer = true;
  return c;
}

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigDiyhotel::run();
  diy::install(packageConfig());
}

}  // namespace town::diyhotel
