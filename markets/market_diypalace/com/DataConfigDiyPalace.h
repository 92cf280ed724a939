// First-run defaults of the palace: the depth base G_diypalaceLimitZor (-11100) at every
// start, NOW_TBLINDEX 2, TBLINDEX_POOL empty and FIRST_DIY 1 when absent.
#pragma once

namespace town::diypalace {

struct DataConfigDiyPalace {
  static void run();
};

}  // namespace town::diypalace
