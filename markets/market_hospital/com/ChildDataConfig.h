// First-run defaults of the hospital package.
#pragma once

namespace town::hospital {

struct ChildDataConfig {
  static constexpr const char* kFirstEnterKey = "MARKET_FIRSET_ENTER_SCENE10";
  // Stores 1 under the first-entry key when it is absent; a stored number (0 too) is kept.
  static void run();
};

}  // namespace town::hospital
