/*
 * Overwrites the depth base on each run, then leaves the DIY keys to diy::writeDefaults().
 */
#include "com/DataConfigDiycountrysidemanor.h"

#include "game_init.h"
#include "host/services/globals.h"

namespace town::diycountrysidemanor {

void DataConfigDiycountrysidemanor::run() {
  globals.set(kLimitZorGlobal, kLimitZor);
  diy::writeDefaults(kNowTblIndexStart);
}

}  // namespace town::diycountrysidemanor
