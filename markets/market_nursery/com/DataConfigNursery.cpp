/*
 * Writes the package's stored defaults at its start; a stored 0 reads like an unset key and is
 * replaced too.
 */
#include "com/DataConfigNursery.h"

#include "host/services/storage.h"

namespace town::nursery {

void DataConfigNursery::run() {
  if (!ST.getNumber(kFirstEnterKey)) ST.setNumber(kFirstEnterKey, 1);
  if (!ST.getNumber(kMusicIndexKey)) ST.setNumber(kMusicIndexKey, kDefaultMusicIndex);
  if (!ST.getNumber(kBalloonCountKey)) ST.setNumber(kBalloonCountKey, kDefaultBalloonCount);
}

}  // namespace town::nursery
