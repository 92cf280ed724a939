// First-run default of the bakery package: the running number of its cake photos.
#pragma once

namespace town::bakery {

inline constexpr const char* kCakePhotoNumKey = "BAKERY_CAKE_PHOTO_NUM";

struct DataConfigBakery {
  // Writes 0 under the photo counter only when the key was never written (a stored 0 stays),
  // then copies the stored number into the global of the same name.
  static void run();
};

}  // namespace town::bakery
