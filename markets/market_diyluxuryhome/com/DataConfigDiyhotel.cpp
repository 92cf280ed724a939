/*
 * Sets the depth-base global unconditionally, then passes the starting index to the DIY defaults.
 */
#include "com/DataConfigDiyhotel.h"

#include "game_init.h"
#include "host/services/globals.h"

namespace town::diyluxuryhome {

void DataConfigDiyhotel::run() {
  globals.set(kLimitZorGlobal, kLimitZor);
  diy::writeDefaults(kNowTblIndexStart);
}

}  // namespace town::diyluxuryhome
