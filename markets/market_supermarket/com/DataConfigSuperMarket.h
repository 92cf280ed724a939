// First-run defaults of the supermarket: there are none, the place keeps no storage keys.
#pragma once

namespace town::supermarket {

struct DataConfigSuperMarket {
  // Writes nothing.
  static void run() {}
};

}  // namespace town::supermarket
