// First-run defaults of the first DIY room: the three DIY keys, as its sister packages write them.
#pragma once

namespace town::diyroom {

struct DataConfigDiyroom {
  // NOW_TBLINDEX 15, TBLINDEX_POOL empty, FIRST_DIY 1, each only when absent.
  static void run();
};

}  // namespace town::diyroom
