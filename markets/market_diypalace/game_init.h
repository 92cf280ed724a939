// The palace's start: a new game object, the first-run defaults and the DIY placement rules
// with the palace's constants (place 55, lowest bottom 20, depth trace).
#pragma once

#include "app/diypalace/palace_values.h"

namespace town::diypalace {

void gameInit();

}  // namespace town::diypalace
