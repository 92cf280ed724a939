// First-run defaults of the mall package.
#pragma once

namespace town::luxurymall {

struct DataConfigLuxurymall {
  // The mall's first-entry mark and the photo counter of its cameras.
  static constexpr const char* kFirstEnterKey = "MARKET_FIRSET_ENTER_SCENE45";
  static constexpr const char* kPhotoNumKey = "LUXURYMALL_PHOTO_NUM";
  // Writes 1 under each key that is absent; a stored value, 0 included, stays.
  static void run();
};

}  // namespace town::luxurymall
