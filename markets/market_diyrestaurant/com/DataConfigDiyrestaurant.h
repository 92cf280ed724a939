// First-run defaults of the DIY restaurant: the depth base G_diyrestaurantLimitZor (-11100) at
// every start, NOW_TBLINDEX 2, TBLINDEX_POOL empty and FIRST_DIY 1 when absent.
#pragma once

namespace town::diyrestaurant {

struct DataConfigDiyrestaurant {
  static void run();
};

}  // namespace town::diyrestaurant
