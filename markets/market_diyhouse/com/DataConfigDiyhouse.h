// First-run defaults of the house: NOW_TBLINDEX 15, TBLINDEX_POOL empty, FIRST_DIY 1.
#pragma once

namespace town::diyhouse {

struct DataConfigDiyhouse {
  static void run();
};

}  // namespace town::diyhouse
