/*
 * Hands this room's starting table index to the shared default writer.
 */
#include "com/DataConfigDiyroom.h"

#include "host/diy/diy_package.h"

namespace town::diyroom {

void DataConfigDiyroom::run() { diy::writeDefaults(15); }

}  // namespace town::diyroom
