/*
 * Gives a missing first-entry key its starting number, so repeated runs change nothing.
 */
#include "com/ChildDataConfig.h"

#include "host/services/storage.h"

namespace town::hospital {

void ChildDataConfig::run() {
  if (!ST.has(kFirstEnterKey)) ST.setNumber(kFirstEnterKey, 1);
}

}  // namespace town::hospital
