// Start-up storage write of the Christmas house: its layout table, whole, on every start.
#pragma once

#include <string>
#include <vector>

namespace town::christmashouse {

struct DataConfigChristmashouse {
  // The package names whose table is written ("christmashouse").
  static std::vector<std::string> names() { return {"christmashouse"}; }
  // "MARKET_" + the name in upper case + "_CONFIG".
  static std::string keyOf(const std::string& name);
  // Writes each package's `Config` table under its key, also when the key exists already.
  static void run();
};

}  // namespace town::christmashouse
