/*
 * Starts the place through the shared DIY family with the restaurant's record.
 */
#include "game_init.h"

#include "host/diy/diy_family.h"

namespace town::diyrestaurant {

void gameInit() { diy::family::start(diy::family::restaurant()); }

}  // namespace town::diyrestaurant
