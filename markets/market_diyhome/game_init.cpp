/*
 * Starts the home through the shared DIY start routine.
 */
#include "game_init.h"

#include "host/diy/diy_family.h"

namespace town::diyhome {

void gameInit() { diy::family::start(diy::family::home()); }

}  // namespace town::diyhome
