/*
 * Seeds the stored cake photo number and mirrors it in the globals, where photoCake reads it.
 */
#include "com/DataConfigBakery.h"

#include "host/services/globals.h"
#include "host/services/storage.h"
#include "host/value.h"

namespace town::bakery {

void DataConfigBakery::run() {
  if (!ST.getNumber(kCakePhotoNumKey)) ST.setNumber(kCakePhotoNumKey, 0);
  globals.set(kCakePhotoNumKey, Value(ST.getNumber(kCakePhotoNumKey).value_or(0)));
}

}  // namespace town::bakery
