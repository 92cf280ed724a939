// The shelf above the bakery counter, its rim drawn over the jars.
#pragma once

#include "app/supermarket/node/PlacingDesk.h"

namespace town::supermarket {

class S_desk_4_1 : public S_polygonDesk {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool admits(LifeNode* node, const Release& r) const override;
};

}  // namespace town::supermarket
