/*
 * Hands the room's starting index, 15, to the shared defaults writer.
 */
#include "com/DataConfigDiyroom02.h"

#include "host/diy/diy_package.h"

namespace town::diyroom02 {

void DataConfigDiyroom02::run() { diy::writeDefaults(15); }

}  // namespace town::diyroom02
