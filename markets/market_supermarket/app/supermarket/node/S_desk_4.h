// The bakery's right-hand counter (no picture of its own): packets stand on its top.
#pragma once

#include "app/supermarket/node/PlacingDesk.h"

namespace town::supermarket {

class S_desk_4 : public S_polygonDesk {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  bool admits(LifeNode* node, const Release& r) const override;
};

}  // namespace town::supermarket
