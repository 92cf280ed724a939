/*
 * Builds the manor's DIY settings and installs them last, once the game object and default keys
 * exist.
 */
#include "game_init.h"

#include "com/DataConfigDiycountrysidemanor.h"

namespace town::diycountrysidemanor {

DiyPackageConfig packageConfig() {
  DiyPackageConfig c;
  c.package = kPackage;
  c.sceneId = kSceneId;
  c.topMargin = 7;
  c.lowestBottom = diy::fixedLowestBottom;
  c.nowTblIndexStart = kNowTblIndexStart;
  // The holder counter starts at 10, below the stairs' fixed 50, so 50 is reserved.
  c.reservedHolderIds = {kStairsHolderId};
  c.needsMainLayer = true;
  return c;
}

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigDiycountrysidemanor::run();
  diy::install(packageConfig());
}

}  // namespace town::diycountrysidemanor
