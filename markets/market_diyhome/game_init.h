// The DIY home's start: a new game object, the first-run defaults (com/DataConfigDiyhome) and
// the DIY placement rules with the home's constants (place 39, lowest bottom 15 above the
// node's floor).
#pragma once

namespace town::diyhome {

void gameInit();

}  // namespace town::diyhome
