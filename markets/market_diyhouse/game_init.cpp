#include "game_init.h"

#include "com/DataConfigDiyhouse.h"
#include "host/life_tool.h"

namespace town::diyhouse {

DiyPackageConfig packageConfig() {
  DiyPackageConfig c;
  c.package = "diyhouse";
  c.sceneId = kSceneId;
  c.topMargin = 0;
  c.lowestBottom = diy::fixedLowestBottom;
  c.nowTblIndexStart = 15;
  return c;
}

void gameInit() {
  game = std::make_shared<Game>();
  DataConfigDiyhouse::run();
  diy::install(packageConfig());
  // What falls to the floor behind furniture or a fixture rests in front of its foot.
  LifeTool.fallClearOfFixtures = true;
}

}  // namespace town::diyhouse
