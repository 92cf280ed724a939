// First-run defaults of the luxury home (its package's own module of this name): the depth base
// G_diyLimitZor (-11100) at every start, NOW_TBLINDEX 10, TBLINDEX_POOL empty and FIRST_DIY 1
// in the luxury home's store, each only when absent.
#pragma once

namespace town::diyluxuryhome {

struct DataConfigDiyhotel {
  static void run();
};

}  // namespace town::diyluxuryhome
