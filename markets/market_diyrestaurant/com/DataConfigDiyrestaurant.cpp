/*
 * Forwards the restaurant's family record to the shared first-run defaults.
 */
#include "com/DataConfigDiyrestaurant.h"

#include "host/diy/diy_family.h"

namespace town::diyrestaurant {

void DataConfigDiyrestaurant::run() { diy::family::runDefaults(diy::family::restaurant()); }

}  // namespace town::diyrestaurant
