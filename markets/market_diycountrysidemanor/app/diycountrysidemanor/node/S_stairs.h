// The manor's hopping stairs (holder 50 on both floors; tag 1 on floor 1, tag 2 on floor 2):
// the host's hopping stairs with the manor's pictures, start points, routes and hand-over
// points. A character found on them at a plain start is set on the floor in front of them.
#pragma once

#include "host/node/hopping_stairs.h"

namespace town::diycountrysidemanor {

class S_stairs : public HoppingStairs {
 public:
  static const std::vector<Point>& route1();
  static const std::vector<Point>& route2();
  void ctor(const Value& params) override;
};

}  // namespace town::diycountrysidemanor
