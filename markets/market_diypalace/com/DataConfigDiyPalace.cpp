/*
 * Forwards the palace's family record to the shared first-run defaults.
 */
#include "com/DataConfigDiyPalace.h"

#include "host/diy/diy_family.h"

namespace town::diypalace {

void DataConfigDiyPalace::run() { diy::family::runDefaults(diy::family::palace()); }

}  // namespace town::diypalace
