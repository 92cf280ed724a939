// The mushroom house's start: a new game object, the first-run defaults and the DIY placement
// rules with the mushroom house's constants (place 56, lowest bottom 20, no depth trace).
#pragma once

namespace town::diymushroom {

void gameInit();

}  // namespace town::diymushroom
