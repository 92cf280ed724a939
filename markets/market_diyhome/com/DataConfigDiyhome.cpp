/*
 * Applies the shared first-run defaults using the home's family values.
 */
#include "com/DataConfigDiyhome.h"

#include "host/diy/diy_family.h"

namespace town::diyhome {

void DataConfigDiyhome::run() { diy::family::runDefaults(diy::family::home()); }

}  // namespace town::diyhome
