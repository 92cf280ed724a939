// The sleigh's record of a thrown gift in the shared drop list: a copy of the box's entry for
// the picked building's place, floor 1, at a point above its floor.
#pragma once

#include <string>

#include "host/node/life_node.h"

namespace town::christmashouse {

// Whether a place of the game takes gifts sent to `building` (a bubble of the crystal ball).
bool buildingHasPlace(const std::string& building);

// Appends the gift box's entry for `building` to the drop list and stores it; false (nothing
// recorded) for an empty box or a building that has no place in the game.
bool setGiftSceneId(LifeNode* gift, const std::string& building);

}  // namespace town::christmashouse
