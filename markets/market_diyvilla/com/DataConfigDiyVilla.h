// First-run defaults of the villa: the depth base G_diyvillaLimitZor (-11100) at every start,
// NOW_TBLINDEX 2, TBLINDEX_POOL empty and FIRST_DIY 1 when absent.
#pragma once

namespace town::diyvilla {

struct DataConfigDiyVilla {
  static void run();
};

}  // namespace town::diyvilla
