#include "game_init.h"

#include "host/diy/diy_family.h"

namespace town::diypalace {

// The family's start runs the palace's defaults (com/DataConfigDiyPalace) and installs its
// placement rules.
void gameInit() {
  diy::family::start(diy::family::palace());
}

}  // namespace town::diypalace
