/*
 * Starts the game through the shared DIY start with the mushroom family's values.
 */
#include "game_init.h"

#include "host/diy/diy_family.h"

namespace town::diymushroom {

void gameInit() { diy::family::start(diy::family::mushroom()); }

}  // namespace town::diymushroom
