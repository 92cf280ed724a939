// First-run defaults of the hotel: the depth base G_diyhotelLimitZor (-11100) at every start,
// NOW_TBLINDEX 29, TBLINDEX_POOL empty and FIRST_DIY 1, each only when absent.
#pragma once

namespace town::diyhotel {

struct DataConfigDiyhotel {
  static void run();
};

}  // namespace town::diyhotel
