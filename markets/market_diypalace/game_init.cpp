#include "game_init.h"

#include "host/diy/diy_family.h"
#include "host/life_tool.h"

namespace town::diypalace {

// The family's start runs the palace's defaults (com/DataConfigDiyPalace) and installs its
// placement rules. What falls to the floor behind furniture or a fixture rests in front of its
// foot.
void gameInit() {
  diy::family::start(diy::family::palace());
  LifeTool.fallClearOfFixtures = true;
}

}  // namespace town::diypalace
