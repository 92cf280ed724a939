// The small table at the entrance: small props let go anywhere over it stand on its top, or on
// the top's edge straight above or below; what it does not take lands beside it.
#pragma once

#include "app/supermarket/node/PlacingDesk.h"

namespace town::supermarket {

class S_desk_1 : public S_polygonDesk {
 public:
  void ctor(const Value& params) override;
  bool admits(LifeNode* node, const Release& r) const override;
  bool refuse(LifeNode* node) override;
};

}  // namespace town::supermarket
