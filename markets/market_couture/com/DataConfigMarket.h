// First-run defaults of the couture shop: its fixtures keep everything in their layout
// entries, so nothing is written to storage.
#pragma once

namespace town::couture {

struct DataConfigMarket {
  static void run() {}
};

}  // namespace town::couture
