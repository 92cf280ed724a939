#include "game_init.h"

#include "com/DataConfigDiyhotel.h"
#include "host/life_tool.h"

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
  // What falls to the floor behind furniture or a fixture rests in front of its foot.
  LifeTool.fallClearOfFixtures = true;
}

}  // namespace town::diyhotel
