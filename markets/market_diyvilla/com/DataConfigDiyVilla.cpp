/*
 * Stores the villa's depth base globally, then has the shared DIY code write its defaults.
 */
#include "com/DataConfigDiyVilla.h"

#include "game_init.h"
#include "host/services/globals.h"

namespace town::diyvilla {

void DataConfigDiyVilla::run() {
  globals.set(kLimitZorGlobal, kLimitZor);
  diy::writeDefaults(2);
}

}  // namespace town::diyvilla
