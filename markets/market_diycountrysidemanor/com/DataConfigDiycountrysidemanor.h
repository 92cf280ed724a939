// First-run defaults of the countryside manor: the depth base G_diycountrysidemanorLimitZor
// (-11100) at every start, NOW_TBLINDEX 10, TBLINDEX_POOL empty and FIRST_DIY 1, each only
// when absent.
#pragma once

namespace town::diycountrysidemanor {

struct DataConfigDiycountrysidemanor {
  static void run();
};

}  // namespace town::diycountrysidemanor
