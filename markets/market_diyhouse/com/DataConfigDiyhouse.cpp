/*
 * Writes the house's first-run defaults, with 15 as the table index start.
 */
#include "com/DataConfigDiyhouse.h"

#include "host/diy/diy_package.h"

namespace town::diyhouse {

void DataConfigDiyhouse::run() { diy::writeDefaults(15); }

}  // namespace town::diyhouse
