/*
 * Fills in the first-run defaults by passing the mushroom family to the shared DIY routine.
 */
#include "com/DataConfigDiymushroom.h"

#include "host/diy/diy_family.h"

namespace town::diymushroom {

void DataConfigDiymushroom::run() { diy::family::runDefaults(diy::family::mushroom()); }

}  // namespace town::diymushroom
