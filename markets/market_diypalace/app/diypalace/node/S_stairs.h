// The palace's hopping stairs (holder 50, tag 1 on the ground floor, tag 2 rising into the
// upper floor from below): the host's hopping stairs with the palace's values.
#pragma once

#include "host/node/hopping_stairs.h"

namespace town::diypalace {

class S_stairs : public HoppingStairs {
 public:
  static const std::vector<Point>& path();
  void ctor(const Value& params) override;
};

}  // namespace town::diypalace
