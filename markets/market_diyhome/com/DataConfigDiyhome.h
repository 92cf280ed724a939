// First-run defaults of the DIY home: the depth base G_diyHomeLimitZor (-10100) at every start,
// NOW_TBLINDEX 2, TBLINDEX_POOL empty and FIRST_DIY 1 when absent.
#pragma once

namespace town::diyhome {

struct DataConfigDiyhome {
  static void run();
};

}  // namespace town::diyhome
