// First-run defaults of the school package.
#pragma once

namespace town::seniorhighschool {

struct DataConfigSeniorhighschool {
  static constexpr const char* kFirstEnterKey = "MARKET_FIRSET_ENTER_SCENE61";
  // Stores 1 under the first-entry key when it is absent; a stored number (0 too) is kept.
  static void run();
};

}  // namespace town::seniorhighschool
