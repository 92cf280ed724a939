// First-run defaults of the mushroom house: NOW_TBLINDEX 3, TBLINDEX_POOL empty and
// FIRST_DIY 1 when absent; it sets no depth global.
#pragma once

namespace town::diymushroom {

struct DataConfigDiymushroom {
  static void run();
};

}  // namespace town::diymushroom
