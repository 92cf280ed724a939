// The DIY restaurant's start: a new game object, the first-run defaults
// (com/DataConfigDiyrestaurant) and the DIY placement rules with the restaurant's constants
// (place 50, lowest bottom 15 above the node's floor, depth trace).
#pragma once

namespace town::diyrestaurant {

void gameInit();

}  // namespace town::diyrestaurant
