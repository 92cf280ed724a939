/*
 * Creates the game object, writes the defaults, then installs the DIY rules built by
 * packageConfig.
 */
#include "game_init.h"

#include "com/DataConfigDiyhotel.h"

namespace town::diyluxuryhome {

DiyPackageConfig packageConfig() {
  DiyPackageConfig c;
  c.package = kPackage;
  c.sceneId = kSceneId;
  c.topMargin = 7;
  c.lowestBottom = diy::fixedLowestBottom;
  c.nowTblIndexStart = kNowTblIndexStart;
  // The starting index 10 lies below these fixed ids, 28, 150 and 151.
  c.reservedHolderIds = {kPoolHolderId, kLowerFlightId, kUpperFlightId};
  c.needsMainLayer = true;
  return c;
}

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigDiyhotel::run();
  diy::install(packageConfig());
}

}  // namespace town::diyluxuryhome
