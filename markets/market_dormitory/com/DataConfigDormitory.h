// First-run defaults of the dormitory package: the dormitory keeps no counters or flags of its
// own, so nothing is written.
#pragma once

namespace town::dormitory {

struct DataConfigDormitory {
  static void run() {}
};

}  // namespace town::dormitory
