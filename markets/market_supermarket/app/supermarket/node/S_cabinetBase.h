// The shop's wall cabinets: the drinks cabinet (variant 21) and the snack cabinet (22).
#pragma once

#include "app/supermarket/node/ShopCabinet.h"

namespace town::supermarket {

class S_cabinetBase : public S_shopCabinet {
 public:
  void ctor(const Value& params) override;
  const SlotTable& slotTable() const override;
  std::string pictureFolder() const override { return "diyroom/static/s_cabinetbase/"; }
};

}  // namespace town::supermarket
