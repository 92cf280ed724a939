/*
 * Fills in the package's first-run defaults at start and leaves stored values alone.
 */
#include "com/DataConfigLuxurymall.h"

#include "host/services/storage.h"

namespace town::luxurymall {

void DataConfigLuxurymall::run() {
  for (const char* key : {kFirstEnterKey, kPhotoNumKey}) {
    if (!ST.getNumber(key)) ST.setNumber(key, 1);
  }
}

}  // namespace town::luxurymall
