// The shop's counters, crates, shelves and checkout desks (variants 1 to 20): goods slots per
// variant, hinged doors on the fruit counters (2, 3) and the extinguisher cupboard (10).
#pragma once

#include "app/supermarket/node/ShopCabinet.h"

namespace town::supermarket {

class S_fruitAreaCabinet : public S_shopCabinet {
 public:
  void ctor(const Value& params) override;
  const SlotTable& slotTable() const override;
  std::string pictureFolder() const override { return "diyroom/static/s_fruitareacabinet/"; }
};

}  // namespace town::supermarket
