// First-run defaults of the second DIY room: NOW_TBLINDEX 15, TBLINDEX_POOL empty, FIRST_DIY 1.
#pragma once

namespace town::diyroom02 {

struct DataConfigDiyroom02 {
  static void run();
};

}  // namespace town::diyroom02
